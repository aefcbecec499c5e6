#include "dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quarvel {

QString NameFilterOf(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out.join(QStringLiteral(";;"));
}

Dialogs Dialogs::Standard(QWidget* parent)
{
    Dialogs d;
    d.message = [parent](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quarvel"), text, QMessageBox::Ok, parent);
        box.exec();
    };
    d.chooseFile = [parent](const FileRequest& r) {
        QFileDialog dialog(parent);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDirectory(r.initialFolder);
        dialog.setNameFilter(NameFilterOf(r.filter));
        if (r.mode == FileRequest::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    return d;
}

}  // namespace quarvel
