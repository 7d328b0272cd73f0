// The file-name rules. They look at the file-name part of a path only
// (platform/file_name_part.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// True when the file-name part holds a ".".
bool HasExtension(std::string_view path);
// An input name as the user gave it, completed: without an ending it gets
// ".pcx" ("pic" is "pic.pcx"); "-" (standard input) stays as it is.
std::string CompletedInputName(std::string name);
// The path up to and including the last "." of its file-name part, then "gra"
// ("../pics/pic.bmp" gives "../pics/pic.gra", "lesson.v1.bmp" "lesson.v1.gra"),
// so that inputs differing anywhere before their extension never share an
// output; without a "." just ".gra" appended.
std::string DeriveOutputName(std::string_view inputName);
// An output name as the user gave it, completed: without an ending it gets
// ".gra", unless it is standard output ("-", or /dev/stdout sent to a file)
// or names something that is not a file (a folder, a device such as
// /dev/null, a pipe), which keeps it.
std::string CompletedOutputName(const std::string& name);
// The last three characters of the file-name part (all of it when shorter), in upper case.
std::string NameEnding(std::string_view path);
// A picture's file-name ending (with its ".", in small letters) and its format.
struct TPictureEnding {
  std::string_view Text;
  std::uint8_t Format;
};
// Every ending of a picture the program reads, PCX and BMP too.
std::span<const TPictureEnding> PictureEndings();
// The picture format a library reads, by the name's ending (".png",
// ".jpeg", ...; case does not matter); 0 for any other name.
std::uint8_t LibraryFormatOf(std::string_view path);
// True when the name ends in one of PictureEndings (case does not matter).
bool HasPictureEnding(std::string_view path);
// Why a name tells no format the program reads, for the line on standard
// error: its ending, and the endings that are read.
std::string UnknownEndingReason(std::string_view path);
