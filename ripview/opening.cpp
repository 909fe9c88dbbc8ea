/*
 * Takes the viewer from text mode to a ready EGA graphics screen with the chosen file open, so
 * that PlayRipFile can follow at once.
 */
#include "ripview/opening.h"

#include "platform/bgi/graphics.h"
#include "platform/dos.h"
#include "ripview/commands.h"
#include "ripview/ioerror.h"
#include "ripview/reader.h"
#include "ripview/viewer.h"

namespace ripview {

namespace bgi = pc::bgi;

void OpenPicture() {
    EmptyClipboard();
    int driver = bgi::kDetect, mode = 0;
    bgi::detect_adapter(driver, mode);
    if (driver < bgi::kEga) Abort("EGA not detected!....ABORTING....");
    // A VGA is driven in the EGA's two-page mode as well.
    bgi::error_result();
    bgi::open_graphics(bgi::kEga, bgi::kEga640x350);
    if (bgi::error_result() != bgi::kOk) Abort("Graphic ERROR!!!.....ABORTING....");
    bgi::clear_device();
    // The reader's state is global and still holds what the last picture left, such as its final
    // command in CommandBuffer.
    ResetReader();
    int error = TextOpen(PictureFile, pc::data_file(ListFileName).c_str());
    if (error != pc::kDosOk) IoErrorExit(error);
}

}  // namespace ripview
