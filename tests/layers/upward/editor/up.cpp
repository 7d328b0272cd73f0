#include "editor/editor.h"
#include "image/line_source.h"
#include "app/app.h"
