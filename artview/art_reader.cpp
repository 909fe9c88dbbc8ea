/*
 * Loads a picture, tells the user when that went wrong, and shows what there is to show. A load
 * that gives nothing to show returns before LoadedPictureMode is called.
 */
#include "artview/art_formats.h"
#include "artview/critical.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/text_mode.h"
#include "artview/viewers.h"

namespace artview {

void ART_Reader(const char* filename, const SAUCEINFO_T& sauce, int kind) {
    ARTPICTURE_T picture;
    switch (ART_Load(filename, sauce, kind, &picture)) {
        case kLoadCantOpen:
            // After a Cancel the user has already seen the error box, so no second one follows.
            if (!GaveUp()) Message(kCantOpenFile);
            return;
        case kLoadTooLarge:
            Message(kNotEnoughMemory);
            return;
        case kLoadDamaged:
            Message(kFileIsDamaged);
            return;
        case kLoadCutShort:
            // What the file holds is shown once the user knows it is not all.
            Message(kFileIsDamaged);
            break;
        default:
            break;
    }
    const int changed = LoadedPictureMode(sauce, picture);
    // The cells belong to the local `picture`, which must live until Reader returns.
    Reader(picture.cells.data(), picture.columns, picture.lines, picture.ice);
    if (changed) StandardMode();
}

}  // namespace artview
