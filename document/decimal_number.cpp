/*
 * Turns a run of digits into a number, moving the caller's position along.
 */
#include "document/decimal_number.h"

std::uint16_t ReadDecimal(std::string_view text, std::size_t& at) {
  std::uint32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
    // Capped after each digit, so value * 10 + 9 stays within 655359 and cannot overflow.
    if (value > 0xFFFF) value = 0xFFFF;
  }
  return static_cast<std::uint16_t>(value);
}
