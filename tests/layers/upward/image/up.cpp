#include "image/picture.h"
#include "editor/editor.h"
#include "app/app.h"
#include "document/dot_matrix.h"
