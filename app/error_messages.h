// Fixed texts of the error codes -6 to 10.
#pragma once

#include <string_view>

std::string_view ErrorMessage(int code);
