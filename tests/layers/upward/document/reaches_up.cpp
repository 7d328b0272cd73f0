#include "document/dot_matrix.h"
#include "platform/file_stream.h"
#include "devices/mouse.h"
#include "image/strip_bits.h"
