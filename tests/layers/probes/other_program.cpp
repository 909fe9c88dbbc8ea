// A program cannot reach another program.
#include "appform/keys.h"
