// The results menu: it asks for a results file when none is current, reads
// the file's header into its own model (the open case stays as it was) and
// leads to the table and chart definition screens. It returns to the screen
// it was entered from (ResultsEntry 1 the case menu, else the reactor type
// screen, which forgets the results file).
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "image_button.h"
#include "results_header.h"
#include "shell_context.h"

namespace quarvel {

class MwdResult : public QWidget {
    Q_OBJECT
public:
    // The Load: the screen, or null when the menu does not open (the Open
    // dialog cancelled, "File not Found", a file that cannot be read). Then
    // ResultsFileName is "Untitled.qvr" and the entry screen stays.
    static MwdResult* Load(ShellContext& context);

    ImageButton* BtChart;
    ImageButton* BtDTable;
    ImageButton* BtReturn;

    const ResultsHeader& Header() const { return *header_; }
    // ResultsDir + ResultsFileName.
    std::string ResultsPath() const;

    void ShowTableDefinition();
    void ShowChartDefinition();
    void Return();

private:
    MwdResult(ShellContext& context, std::unique_ptr<ResultsHeader> header);
    // Reads the header of the current results file and checks its runs;
    // null after the message. An interrupted last import is undone first
    // (OpenForResultsMenu); it and the runs left out are said here, once.
    static std::unique_ptr<ResultsHeader> Res_Versao25(ShellContext& context);

    ShellContext& ctx_;
    std::unique_ptr<ResultsHeader> header_;
};

}  // namespace quarvel
