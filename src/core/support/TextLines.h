#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The line rules of the program's text files: any of CR, LF or CR LF ends a line on reading; every
// line, the last one included, ends with CR LF on writing; an empty text is an empty file.

// Splits a text into lines. A line end at the very end of the text does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Joins lines with the separator between them.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator);

// A text as it goes to a file: every line end becomes CR LF and the last line gets one too, so
// that reading the file and joining its lines with line feeds gives the text back exactly.
std::string TextWithCrLf(std::string_view text);

} // namespace vantrel
