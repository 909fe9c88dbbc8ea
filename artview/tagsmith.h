// TagSmith: the form that gives an art file without a SAUCE record one. It asks for title,
// author, group, data type, file type and the type's details in a window, offers defaults
// for the sizes (the number of lines the art reaches, ANSI_LineCount), and appends the
// end-of-file mark and the record to the file in one append, which the platform takes back
// again when it cannot be written in full.
#pragma once

namespace artview {

// TagSmith's outcome.
enum : int {
    kTagNotOpened = 0,  // the file cannot be opened for update: nothing asked or written
    kTagWritten = 1,    // the form was filled in and the record appended (or the append failed)
    kTagLeft = 2,       // Esc at a question: the form was left and nothing written
};

int TagSmith(const char* filename);

}  // namespace artview
