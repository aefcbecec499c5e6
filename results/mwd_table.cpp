#include "mwd_table.h"

#include <QHeaderView>
#include <QLabel>

#include "artwork.h"
#include "grid_helpers.h"
#include "screen_names.h"
#include "screen_size.h"
#include "screen_style.h"

namespace quarvel {

namespace {

constexpr int kCellPadding = 14;  // pixels beside a header text

}  // namespace

MwdTable::MwdTable(ShellContext& context, QWidget& definition, const TableMatrix& t)
    : ctx_(context), definition_(definition)
{
    MakeScreen(*this, QString::fromLatin1(screen::kTable), QSize(kScreenWidth, kScreenHeight));
    setWindowTitle(QStringLiteral("Table"));
    CaptionLabel(this, QStringLiteral("Table"), 18, {40, 20})->setObjectName(QStringLiteral("Image1"));

    table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("TableGrid"));
    table->setGeometry(15, 60, Twips(9735), Twips(6495));
    StylePlainTable(*table);
    table->verticalHeader()->setDefaultSectionSize(22);
    // A number longer than its column keeps its leading digits: it is cut
    // at its end, not wrapped after its decimal point.
    table->setWordWrap(false);
    TableGrid = std::make_unique<QtFlexGrid>(*table, std::max(t.rows, 1), std::max(t.cols, 1), 0, 0);
    {
        GridFillScope fill(*TableGrid);
        TableGrid->SetShape(t.rows, t.cols, std::min(TableMatrix::kHeaderRows, t.rows), 0);
        for (int r = 0; r < t.rows; ++r)
            for (int c = 0; c < t.cols; ++c) TableGrid->SetTextMatrix(r, c, t.At(r, c));
        // Columns of 2000 twips, wider where a header line needs it.
        const QFontMetrics metrics = table->fontMetrics();
        for (int c = 0; c < t.cols; ++c) {
            int width = Twips(TableMatrix::kColumnWidth);
            for (int r = 0; r < std::min(TableMatrix::kHeaderRows, t.rows); ++r)
                width = std::max(width, metrics.horizontalAdvance(t.At(r, c)) + kCellPadding);
            table->setColumnWidth(c, width);
        }
        // The first value is the current cell.
        if (t.rows > TableMatrix::kHeaderRows) TableGrid->SetRow(TableMatrix::kHeaderRows);
    }

    BtCopy = new ImageButton(QStringLiteral("BtCopy"), artwork::Button(QStringLiteral("Copy"), 96), this);
    BtCopy->move(table->geometry().right() + 8, kScreenHeight - 130);
    BtReturn = new ImageButton(QStringLiteral("BtReturn"), artwork::Button(QStringLiteral("Return"), 96), this);
    BtReturn->move(table->geometry().right() + 8, kScreenHeight - 80);
    connect(BtCopy, &ImageButton::clicked, this, &MwdTable::Copy);
    connect(BtReturn, &ImageButton::clicked, this, &MwdTable::Return);
}

void MwdTable::Copy() { CopyGridSel(*TableGrid, ctx_.clipboard); }

void MwdTable::Return()
{
    ctx_.host.ReturnTo(this, &definition_);
}

}  // namespace quarvel
