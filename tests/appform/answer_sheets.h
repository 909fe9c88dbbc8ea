// The answers of the four runs the expected application texts were written for: an artist,
// a coder, a courier, and Esc at the category menu. The black-box runs type the same.
#pragma once

#include "appform/answer_sheet.h"

namespace appform_test {

// Fills the personal answers that all four sheets need, with one postal code for all of them.
// Category and the section answers keep the record's initial values until the caller sets them.
inline appform::AnswerSheetRecord PersonalOnly(const char* name, const char* handle,
                                               const char* age, const char* address1,
                                               const char* address2, const char* voice,
                                               const char* data) {
    appform::AnswerSheetRecord s;
    s.Name = name, s.Handle = handle, s.Age = age, s.Address1 = address1, s.Address2 = address2;
    s.PostalCode = "H2X1Y4", s.VoicePhone = voice, s.DataPhone = data;
    return s;
}

// These strings must match the typed answers of the artist run character for character, including
// the |14 inside the editor's name, since both are held to the same expected text.
inline appform::AnswerSheetRecord ArtistSheet() {
    auto s = PersonalOnly("Jane Doe", "Ink-Wolf", "17", "12 Rue Principale", "Montreal QC",
                          "5145550111", "5145550122");
    s.Category = "ARTIST", s.Draws = "ANSi and ASCii", s.DrawingEditors = "my own |14editor";
    s.DrawingStyle = "Violent, dark", s.ArtistExperience = "7";
    s.Sysop = "Yes", s.BbsName = "The Cold Room", s.BbsNumber = "5145550123",
    s.OtherGroups = "none";
    return s;
}

inline appform::AnswerSheetRecord CoderSheet() {
    auto s = PersonalOnly("Bo Lind", "Zer0", "21", "Box 7", "Umea", "4690123456", "4690123457");
    s.Category = "CODER", s.CodesUtilities = "Yes", s.CodesDemos = "No", s.CodeLanguages = "C, asm";
    // With Sysop "No" the board fields are left unset, as the typed run skips those three
    // questions.
    s.CoderExperience = "12", s.Sysop = "No";
    return s;
}

inline appform::AnswerSheetRecord CourierSheet() {
    auto s = PersonalOnly("Max Payne", "Runner", "19", "1 Long Road", "Leeds", "4411322233",
                          "4411322234");
    s.Category = "COURRIER", s.LongDistancePerMonth = "40", s.CallsIn = "Europe, USA";
    s.Modem = "28.8k fax modem", s.CourierExperience = "3";
    // BbsNumber is left unset although Sysop is "Y": the typed run skips that one answer.
    s.Sysop = "Y", s.BbsName = "Node 9", s.OtherGroups = "ACME";
    return s;
}

// Category is not set, because Esc leaves the menu without a choice and no category section is
// filled in.
inline appform::AnswerSheetRecord EscSheet() {
    auto s = PersonalOnly("Al", "A", "9", "x", "y", "1111111111", "2222222222");
    s.Sysop = "n";
    return s;
}

}  // namespace appform_test
