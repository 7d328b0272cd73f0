#include "platform/terminal_keys.h"

#include <array>
#include <optional>

#include "platform/pc_characters.h"
#include "platform/shift_state.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// Scan codes (set 1) of the keys a terminal can name.
enum Scan : std::uint8_t {
  scEsc = 0x01, scTwo = 0x03, scSix = 0x07, scMinus = 0x0C, scBackspace = 0x0E, scTab = 0x0F,
  scLeftBracket = 0x1A, scRightBracket = 0x1B, scEnter = 0x1C, scBackslash = 0x2B,
  scF1 = 0x3B, scF5 = 0x3F, scF6 = 0x40, scF10 = 0x44, scHome = 0x47, scUp = 0x48, scPgUp = 0x49,
  scLeft = 0x4B, scKeypad5 = 0x4C, scRight = 0x4D, scEnd = 0x4F, scDown = 0x50, scPgDn = 0x51,
  scIns = 0x52, scDel = 0x53, scF11 = 0x57, scF12 = 0x58,
};

// The key of each printable ASCII character on the US layout: scan code, and
// whether Shift is held for it.
struct CharKey {
  std::uint8_t Scan;
  bool Shifted;
};

constexpr std::array<CharKey, 95> kCharKeys = {{
    {0x39, false},                                                  // ' '
    {0x02, true},  {0x28, true},  {0x04, true},  {0x05, true},      // ! " # $
    {0x06, true},  {0x08, true},  {0x28, false}, {0x0A, true},      // % & ' (
    {0x0B, true},  {0x09, true},  {0x0D, true},  {0x33, false},     // ) * + ,
    {0x0C, false}, {0x34, false}, {0x35, false},                    // - . /
    {0x0B, false}, {0x02, false}, {0x03, false}, {0x04, false},     // 0 1 2 3
    {0x05, false}, {0x06, false}, {0x07, false}, {0x08, false},     // 4 5 6 7
    {0x09, false}, {0x0A, false},                                   // 8 9
    {0x27, true},  {0x27, false}, {0x33, true},  {0x0D, false},     // : ; < =
    {0x34, true},  {0x35, true},  {0x03, true},                     // > ? @
    {0x1E, true},  {0x30, true},  {0x2E, true},  {0x20, true},      // A B C D
    {0x12, true},  {0x21, true},  {0x22, true},  {0x23, true},      // E F G H
    {0x17, true},  {0x24, true},  {0x25, true},  {0x26, true},      // I J K L
    {0x32, true},  {0x31, true},  {0x18, true},  {0x19, true},      // M N O P
    {0x10, true},  {0x13, true},  {0x1F, true},  {0x14, true},      // Q R S T
    {0x16, true},  {0x2F, true},  {0x11, true},  {0x2D, true},      // U V W X
    {0x15, true},  {0x2C, true},                                    // Y Z
    {0x1A, false}, {0x2B, false}, {0x1B, false}, {0x07, true},      // [ \ ] ^
    {0x0C, true},  {0x29, false},                                   // _ `
    {0x1E, false}, {0x30, false}, {0x2E, false}, {0x20, false},     // a b c d
    {0x12, false}, {0x21, false}, {0x22, false}, {0x23, false},     // e f g h
    {0x17, false}, {0x24, false}, {0x25, false}, {0x26, false},     // i j k l
    {0x32, false}, {0x31, false}, {0x18, false}, {0x19, false},     // m n o p
    {0x10, false}, {0x13, false}, {0x1F, false}, {0x14, false},     // q r s t
    {0x16, false}, {0x2F, false}, {0x11, false}, {0x2D, false},     // u v w x
    {0x15, false}, {0x2C, false},                                   // y z
    {0x1A, true},  {0x2B, true},  {0x1B, true},  {0x29, true},      // { | } ~
}};

// Control bytes (0x00..0x1F) as Ctrl with a key. CR and LF are Enter, BS is
// Backspace, HT is Tab; ESC never gets here.
void ControlByte(std::uint8_t c, std::uint8_t shift, KeyEventSink& sink) {
  switch (c) {
    case '\r':
    case '\n': sink.KeyDown(scEnter, false, shift); return;
    case '\t': sink.KeyDown(scTab, false, shift); return;
    case '\b': sink.KeyDown(scBackspace, false, shift); return;
    case 0x00: sink.KeyDown(scTwo, false, shift | ssCtrl); return;
    case 0x1C: sink.KeyDown(scBackslash, false, shift | ssCtrl); return;
    case 0x1D: sink.KeyDown(scRightBracket, false, shift | ssCtrl); return;
    case 0x1E: sink.KeyDown(scSix, false, shift | ssCtrl); return;
    case 0x1F: sink.KeyDown(scMinus, false, shift | ssCtrl); return;
    default:  // Ctrl+A .. Ctrl+Z
      sink.KeyDown(kCharKeys['a' + c - 1 - ' '].Scan, false, shift | ssCtrl);
  }
}

// One character that is not an escape sequence; shift holds Alt when an ESC
// came before it.
std::size_t PlainKey(const std::uint8_t* bytes, std::size_t count, bool moreMayCome,
                     std::uint8_t shift, KeyEventSink& sink) {
  const std::uint8_t c = bytes[0];
  if (c < 0x20) {
    ControlByte(c, shift, sink);
    return 1;
  }
  if (c == 0x7F) {
    sink.KeyDown(scBackspace, false, shift);
    return 1;
  }
  if (c < 0x7F) {
    const CharKey key = kCharKeys[c - ' '];
    sink.KeyDown(key.Scan, false, key.Shifted ? std::uint8_t(shift | ssLeftShift) : shift);
    return 1;
  }
  // A UTF-8 character: the PC keyboard has no key for it, but the PC
  // character set may hold it.
  std::size_t length;
  char32_t point;
  if (c >= 0xC2 && c <= 0xDF) length = 2, point = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) length = 3, point = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) length = 4, point = c & 0x07;
  else return 1;  // not a character's first byte
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= count) return moreMayCome ? 0 : i;
    if ((bytes[i] & 0xC0) != 0x80) return i;  // cut short: dropped
    point = point << 6 | (bytes[i] & 0x3F);
  }
  if (const std::optional<std::uint8_t> code = PcCharacterCode(point); code && *code >= 0x80) sink.PutCode(*code);
  return length;
}

// The BIOS shift state of an xterm modifier parameter (1 + bits of Shift,
// Alt, Ctrl, Meta); Meta counts as Alt.
std::uint8_t Modifiers(unsigned parameter) {
  if (parameter < 2) return 0;
  const unsigned bits = parameter - 1;
  std::uint8_t shift = 0;
  if (bits & 1) shift |= ssLeftShift;
  if (bits & (2 | 8)) shift |= ssAlt;
  if (bits & 4) shift |= ssCtrl;
  return shift;
}

struct Key {
  std::uint8_t Scan;  // 0: no key
  bool Grey;
};

// The key of a final letter after CSI or SS3.
Key LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A': return {scUp, true};
    case 'B': return {scDown, true};
    case 'C': return {scRight, true};
    case 'D': return {scLeft, true};
    case 'H': return {scHome, true};
    case 'F': return {scEnd, true};
    case 'E':
    case 'G': return {scKeypad5, false};
    case 'P': return {scF1, false};
    case 'Q': return {scF1 + 1, false};
    case 'R': return {scF1 + 2, false};
    case 'S': return {scF1 + 3, false};
    case 'Z': return {scTab, false};
    default: return {0, false};
  }
}

// The key of CSI n ~ (VT220 editing and function keys).
Key NumberKey(unsigned n) {
  switch (n) {
    case 1: case 7: return {scHome, true};
    case 2: return {scIns, true};
    case 3: return {scDel, true};
    case 4: case 8: return {scEnd, true};
    case 5: return {scPgUp, true};
    case 6: return {scPgDn, true};
    case 11: case 12: case 13: case 14: case 15:
      return {static_cast<std::uint8_t>(scF1 + n - 11), false};
    case 17: case 18: case 19: case 20: case 21:
      return {static_cast<std::uint8_t>(scF6 + n - 17), false};
    case 23: return {scF11, false};
    case 24: return {scF12, false};
    default: return {0, false};
  }
}

void Press(Key key, std::uint8_t shift, KeyEventSink& sink) {
  if (key.Scan != 0) sink.KeyDown(key.Scan, key.Grey, shift);
}

// ESC [ ... : bytes[0] is ESC, bytes[1] is '['.
std::size_t ControlSequence(const std::uint8_t* bytes, std::size_t count, bool moreMayCome,
                            std::uint8_t shift, KeyEventSink& sink) {
  // Linux console F1..F5: ESC [ [ A .. ESC [ [ E.
  if (count > 2 && bytes[2] == '[') {
    if (count < 4) return moreMayCome ? 0 : 3;
    if (bytes[3] >= 'A' && bytes[3] <= 'E')
      sink.KeyDown(static_cast<std::uint8_t>(scF1 + bytes[3] - 'A'), false, shift);
    return 4;
  }
  unsigned params[4] = {0, 0, 0, 0};
  int paramCount = 0;
  bool privateForm = false;  // answers and mouse reports, never a key
  std::size_t i = 2;
  for (; i < count; ++i) {
    const std::uint8_t c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (paramCount == 0) paramCount = 1;
      if (paramCount <= 4 && params[paramCount - 1] < 10000)
        params[paramCount - 1] = params[paramCount - 1] * 10 + (c - '0');
    } else if (c == ';') {
      paramCount = paramCount == 0 ? 2 : paramCount + 1;
    } else if (c >= 0x3C && c <= 0x3F) {
      privateForm = true;
    } else if (c == ':' || (c >= 0x20 && c <= 0x2F && c != '$')) {
      // sub-parameters and intermediates: part of a sequence we do not read
      privateForm = true;
    } else {
      break;
    }
  }
  if (i == count) {
    if (moreMayCome) return 0;
    if (count == 2) {  // Alt+[
      sink.KeyDown(scLeftBracket, false, shift | ssAlt);
      return 2;
    }
    return count;  // a sequence cut short
  }
  const std::uint8_t final = bytes[i];
  if (final < 0x20 || final > 0x7E) {
    if (i == 2) {  // ESC [ followed by something that ends no sequence: Alt+[
      sink.KeyDown(scLeftBracket, false, shift | ssAlt);
      return 2;
    }
    return i;
  }
  const std::size_t used = i + 1;
  if (privateForm) return used;
  const std::uint8_t modifiers = shift | Modifiers(paramCount >= 2 ? params[1] : 0);
  switch (final) {
    case '~': Press(NumberKey(params[0]), modifiers, sink); break;
    // rxvt forms: Shift, Ctrl, Ctrl+Shift in place of the tilde.
    case '$': Press(NumberKey(params[0]), shift | ssLeftShift, sink); break;
    case '^': Press(NumberKey(params[0]), shift | ssCtrl, sink); break;
    case '@': Press(NumberKey(params[0]), shift | ssCtrl | ssLeftShift, sink); break;
    // rxvt Shift+arrows.
    case 'a': case 'b': case 'c': case 'd':
      Press(LetterKey(static_cast<std::uint8_t>(final - 'a' + 'A')), shift | ssLeftShift, sink);
      break;
    case 'Z': Press(LetterKey(final), modifiers | ssLeftShift, sink); break;
    default: Press(LetterKey(final), modifiers, sink);
  }
  return used;
}

// ESC O ... : bytes[0] is ESC, bytes[1] is 'O'.
std::size_t SingleShift(const std::uint8_t* bytes, std::size_t count, bool moreMayCome,
                        std::uint8_t shift, KeyEventSink& sink) {
  std::size_t i = 2;
  unsigned modifier = 0;
  while (i < count && bytes[i] >= '0' && bytes[i] <= '9') modifier = modifier * 10 + (bytes[i++] - '0');
  if (i == count) {
    if (moreMayCome) return 0;
    if (count == 2) {  // Alt+O
      sink.KeyDown(kCharKeys['O' - ' '].Scan, false, shift | ssAlt | ssLeftShift);
      return 2;
    }
    return count;
  }
  const std::uint8_t final = bytes[i];
  if (final < 0x20 || final > 0x7E) {
    if (i == 2) {
      sink.KeyDown(kCharKeys['O' - ' '].Scan, false, shift | ssAlt | ssLeftShift);
      return 2;
    }
    return i;
  }
  const std::uint8_t modifiers = shift | Modifiers(modifier);
  if (final >= 'a' && final <= 'd')  // rxvt Ctrl+arrows
    Press(LetterKey(static_cast<std::uint8_t>(final - 'a' + 'A')), modifiers | ssCtrl, sink);
  else if (final == 'M')  // keypad Enter in application mode
    sink.KeyDown(scEnter, false, modifiers);
  else
    Press(LetterKey(final), modifiers, sink);
  return i + 1;
}

}  // namespace

std::size_t DecodeTerminalKey(const std::uint8_t* bytes, std::size_t count, bool moreMayCome,
                              KeyEventSink& sink) {
  if (count == 0) return 0;
  if (bytes[0] != kEsc) return PlainKey(bytes, count, moreMayCome, 0, sink);
  if (count == 1) {
    if (moreMayCome) return 0;
    sink.KeyDown(scEsc, false, 0);
    return 1;
  }
  switch (bytes[1]) {
    case '[': return ControlSequence(bytes, count, moreMayCome, 0, sink);
    case 'O': return SingleShift(bytes, count, moreMayCome, 0, sink);
    case kEsc: {
      // ESC ESC [ ... is the rxvt form of Alt with a named key; any other
      // ESC ESC is two Esc presses.
      if (count == 2 && moreMayCome) return 0;
      if (count > 2 && (bytes[2] == '[' || bytes[2] == 'O')) {
        std::size_t used = bytes[2] == '['
                               ? ControlSequence(bytes + 1, count - 1, moreMayCome, ssAlt, sink)
                               : SingleShift(bytes + 1, count - 1, moreMayCome, ssAlt, sink);
        return used == 0 ? 0 : used + 1;
      }
      sink.KeyDown(scEsc, false, 0);
      return 1;
    }
    default: {
      // Alt+character: the terminal sends ESC before the character.
      std::size_t used = PlainKey(bytes + 1, count - 1, moreMayCome, ssAlt, sink);
      return used == 0 ? 0 : used + 1;
    }
  }
}
