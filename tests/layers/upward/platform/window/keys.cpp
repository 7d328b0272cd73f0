#include "devices/keyboard.h"
#include "platform/shift_state.h"
#include <SDL.h>
