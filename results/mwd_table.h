// The table screen: a built result table in TableGrid (its three header rows
// fixed), the copy of the selected block to the clipboard by the Copy
// button or Ctrl+C (with its header lines and first column, the selection
// left as it was, the busy cursor shown while a long table is copied), and
// the way back to the table definition screen. Loaded fresh for every
// table; the cells are formatted as they are shown.
#pragma once

#include <QWidget>
#include <memory>

#include "image_button.h"
#include "result_table_view.h"
#include "result_tables.h"
#include "shell_context.h"

namespace quarvel {

class MwdTable : public QWidget {
    Q_OBJECT
public:
    MwdTable(ShellContext& context, QWidget& definition, TableMatrix table);

    ResultTableView* table;
    std::unique_ptr<ViewFlexGrid> TableGrid;
    ImageButton* BtCopy;
    ImageButton* BtReturn;

    void Copy();
    void Return();

private:
    ShellContext& ctx_;
    QWidget& definition_;
};

}  // namespace quarvel
