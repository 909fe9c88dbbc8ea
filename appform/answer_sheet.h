// The answers of one run. Each member is a code page 437 text carrying its own length; an
// empty one means the question has not been answered. Telephone numbers are their 10 digits.
#pragma once

#include <string>

namespace appform {

struct AnswerSheetRecord {
    std::string Category;  // "ARTIST", "CODER", "COURRIER", or empty after Esc at the menu
    std::string Draws, DrawingEditors, DrawingStyle, ArtistExperience;
    std::string CodesUtilities, CodesDemos, CodeLanguages, CoderExperience;
    std::string LongDistancePerMonth, CallsIn, Modem, CourierExperience;
    std::string Sysop, BbsName, BbsNumber, OtherGroups;
    std::string Name, Handle, Age, Address1, Address2, PostalCode, VoicePhone, DataPhone;
};

extern AnswerSheetRecord AnswerSheet;

constexpr int kCategoryMaxLength = 255;

}  // namespace appform
