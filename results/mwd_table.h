// The table screen: a built result table in TableGrid (its three header rows
// fixed), the copy of the selected block to the clipboard, and the way back
// to the table definition screen. Loaded fresh for every table.
#pragma once

#include <QTableWidget>
#include <QWidget>
#include <memory>

#include "image_button.h"
#include "qt_flex_grid.h"
#include "result_tables.h"
#include "shell_context.h"

namespace quarvel {

class MwdTable : public QWidget {
    Q_OBJECT
public:
    MwdTable(ShellContext& context, QWidget& definition, const TableMatrix& table);

    QTableWidget* table;
    std::unique_ptr<QtFlexGrid> TableGrid;
    ImageButton* BtCopy;
    ImageButton* BtReturn;

    void Copy();
    void Return();

private:
    ShellContext& ctx_;
    QWidget& definition_;
};

}  // namespace quarvel
