// The five question sections of the form, each run by the same section menu: a column of
// labels with an answer field beside each and a closing item "DONE".
#pragma once

#include <string>

#include "appform/answer_sheet.h"
#include "appform/field_editor.h"

namespace appform {

enum Section { ArtistSection, CoderSection, CourierSection, MiscSection, PersonalSection };

// One item of a section: a question with its field, or the section's "DONE".
struct FieldRecord {
    int FieldId = 0;
    const char* Label = nullptr;
    int Row = 0;
    int Column = 0;  // the field's first character; 0 for "DONE"
    int Width = 0;
    FieldRules Rules = {};
    bool Required = false;  // the section is complete only with an answer here
    std::string AnswerSheetRecord::*Answer = nullptr;  // null for "DONE"
    int MaxLength = 0;
};

struct SectionRecord {
    int FirstItem;
    int DoneItem;
    int LabelEdge;             // the last column of every label
    bool DrawnBelowLogo;       // drawn into rows 15-23 of the screen shown
    const char* CategoryWord;  // set as the category when the section starts; null: none
};

const SectionRecord& SectionOf(Section section);
// The item with number `field_id`; null for a number no section has.
const FieldRecord* FindField(int field_id);
// Every required item of the section has an answer.
bool SectionComplete(Section section);

// Runs the section until it is complete and left through "DONE" or Esc.
void RunSection(Section section);

}  // namespace appform
