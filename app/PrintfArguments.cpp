#include "app/PrintfArguments.h"

#include <map>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Digits followed by '$' at `pos`: the argument number, `pos` moved past the '$'; 0 otherwise.
int ReadArgumentNumber(std::string_view format, size_t& pos) {
    size_t at = pos;
    long number = 0;
    while (at < format.size() && IsDigit(format[at]) && number < 100000) number = number * 10 + (format[at++] - '0');
    if (at == pos || at >= format.size() || format[at] != '$' || number <= 0) return 0;
    pos = at + 1;
    return static_cast<int>(number);
}

// The argument kind of a conversion letter with its length modifier; 0 for one that takes no
// argument, '!' for one that is unsafe or unknown.
char KindOf(char conversion, std::string_view length) {
    const bool longInteger = length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" ||
                             length == "Z" || length == "t" || length == "L";
    const bool shortInteger = length.empty() || length == "h" || length == "hh";  // passed as int
    switch (conversion) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            return longInteger ? 'l' : shortInteger ? 'i' : '!';
        case 'c':
            return length == "l" ? 'W' : length.empty() ? 'i' : '!';
        case 'C':
            return length.empty() ? 'W' : '!';
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            return length == "L" ? 'D' : (length.empty() || length == "l") ? 'd' : '!';
        case 's':
            return length == "l" ? 'w' : length.empty() ? 's' : '!';
        case 'S':
            return length.empty() ? 'w' : '!';
        case 'p':
            return length.empty() ? 'p' : '!';
        case 'm':
            return 0;  // the text of errno: takes no argument
        default:
            return '!';  // %n writes through its argument; anything else is not a conversion
    }
}

}  // namespace

std::string DescribePrintfArguments(std::string_view format) {
    std::string plain, unsafe;
    std::map<int, char> numbered;  // numbered arguments, by number
    bool sawPlain = false;
    auto take = [&](int number, char kind) {
        if (number == 0) {
            sawPlain = true;
            plain += kind;
            return;
        }
        auto [at, added] = numbered.emplace(number, kind);
        if (!added && at->second != kind) unsafe += '!';  // one argument read as two kinds
    };
    for (size_t pos = 0; pos < format.size(); ++pos) {
        if (format[pos] != '%') continue;
        if (++pos >= format.size()) {
            unsafe += '!';
            break;
        }
        if (format[pos] == '%') continue;
        const int number = ReadArgumentNumber(format, pos);
        while (pos < format.size() && std::string_view("-+ #0'I").find(format[pos]) != std::string_view::npos) ++pos;
        // Width and precision: digits, or '*' taking an int (numbered as "*N$" in numbered formats).
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (pos >= format.size() || format[pos] != '.') break;
                ++pos;
            }
            if (pos < format.size() && format[pos] == '*') {
                ++pos;
                take(ReadArgumentNumber(format, pos), 'i');
            } else {
                while (pos < format.size() && IsDigit(format[pos])) ++pos;
            }
        }
        const size_t lengthStart = pos;
        while (pos < format.size() && std::string_view("hlLqjzZt").find(format[pos]) != std::string_view::npos) ++pos;
        const std::string_view length = format.substr(lengthStart, pos - lengthStart);
        if (pos >= format.size()) {
            unsafe += '!';
            break;
        }
        const char kind = KindOf(format[pos], length);
        if (kind) take(number, kind);
    }
    if (numbered.empty()) return plain + unsafe;
    // Numbered arguments must be all of them, numbered from 1 without a gap.
    std::string ordered;
    int expected = 1;
    for (const auto& [number, kind] : numbered) {
        if (number != expected++) unsafe += '!';
        ordered += kind;
    }
    if (sawPlain) unsafe += '!';
    return ordered + unsafe;
}

bool HaveSamePrintfArguments(std::string_view format, std::string_view reference) {
    return DescribePrintfArguments(format) == DescribePrintfArguments(reference);
}
