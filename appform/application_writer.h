// The application text KOLTAPP.TXT: the answer sheet as code page 437 lines with pipe
// colour codes ("|" and two digits), each line ended by CR LF.
#pragma once

#include <string>

#include "appform/answer_sheet.h"

namespace appform {

constexpr const char* kApplicationFileName = "KOLTAPP.TXT";

// The bytes of the application text for `sheet`.
std::string ApplicationText(const AnswerSheetRecord& sheet);

// Writes the application text of the answer sheet, replacing an earlier file only when the
// whole new one is written. On failure it shows the disk error on row 15, waits for a key
// and ends the program with status 1; an earlier file stays as it was.
void WriteApplicationFile();

}  // namespace appform
