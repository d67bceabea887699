#pragma once
// What a printf format asks of its arguments. Texts from language packs are used as formats, so
// a pack text may only ask for what the built-in English text asks for: the same number of
// arguments, each of the same kind.
#include <string>
#include <string_view>

// One letter per argument, in the order the arguments are taken: 'i' int (any integer
// conversion and %c, with "h"/"hh"), 'l' long-sized integer ("l", "ll", "j", "z", "t", "q"),
// 'd' double, 'D' long double, 's' text, 'w' wide text, 'W' wide character, 'p' pointer.
// A conversion that cannot be used safely (%n, a mix of numbered and plain arguments, a gap in
// the numbers, an unknown or unfinished conversion) adds '!'. "%%" takes nothing.
std::string DescribePrintfArguments(std::string_view format);

// True when the two formats take the same arguments and neither holds an unsafe conversion
// that the other lacks.
bool HaveSamePrintfArguments(std::string_view format, std::string_view reference);
