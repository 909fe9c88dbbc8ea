// TagSmith: the form that gives an art file without a SAUCE record one. It asks for title,
// author, group, data type, file type and the type's details in a window, offers defaults
// for the sizes (the number of lines estimated by ANSI_LineCount), and appends the end-of-
// file mark and the record to the file in one append, which the platform takes back again
// when it cannot be written in full.
#pragma once

namespace artview {

// TagSmith's outcome.
enum : int {
    kTagNotOpened = 0,  // the file cannot be opened for update: nothing asked or written
    kTagWritten = 1,    // the form was filled in and the record appended (or the append failed)
    kTagLeft = 2,       // Esc at a question: the form was left and nothing written
};

int TagSmith(const char* filename);

// The estimated number of 80-column lines of an ANSI file, at least 1 (also when it cannot
// be opened): LF and the 80th character of a line each start a line, control sequences
// print nothing, and what lies between a cursor save and the next restore is left out.
// Only the first 64 MiB of input are counted (no picture's buffer holds more); *cut_short,
// when given, says whether the file went on after them, so the count is a lower bound.
int ANSI_LineCount(const char* filename, bool* cut_short = nullptr);

}  // namespace artview
