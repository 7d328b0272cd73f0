#include "app/app.h"
#include "devices/start_graphics.h"
