// The end of a program through DOS.
#include "platform/dos.h"
#include "platform/dos/handles.h"
#include "platform/machine/machine.h"

namespace pc {

void dos_exit(int status) {
    dos_host::discard_replacements();
    machine().exit(status);
}

}  // namespace pc
