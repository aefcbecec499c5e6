// Whether the case holds changes that its file does not: the case menu keeps
// the case as it was last started, opened or saved and compares the case
// with it before New, Open or Exit would drop the case.
#pragma once

#include "case_model.h"

namespace quarvel {

// True when `a` and `b` hold the same case as the case writer puts it into a
// file: both are written, table by table, and the records compared, so what
// the file holds for the case's shape counts and nothing else does. Numbers
// count as the same within the last of the 15 digits a screen shows, since
// showing and reading a cell back may move a value that far and no further;
// file names, folders and the screens' working values are not compared.
// False when either holds a value no file can hold (the user is asked).
bool SameStoredCase(const CaseModel& a, const CaseModel& b);

}  // namespace quarvel
