/*
 * Passes the platform's key word to the viewer's loops unchanged.
 */
#include "artview/keys.h"

namespace artview {

KEY_T GetKey() {
    return pc::get_key();
}

}  // namespace artview
