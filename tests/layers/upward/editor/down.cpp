#include "document/dot_matrix.h"
#include "devices/start_graphics.h"
#include "editor/editor_host.h"
