#include "devices/devices.h"
#include "image/strip_bits.h"
#include "editor/editor_input.h"
