#pragma once
// The small JSON the editor and its page-side module exchange: C++ writes argument objects of
// strings, numbers and booleans; the page answers with one object whose values C++ reads flat.
// Texts are UTF-8 on this side of the exchange; the callers convert at the edge.
#include <map>
#include <string>
#include <string_view>

// A JSON string literal, quotes included; control characters and the line separators that end a
// script line are escaped.
std::string JsonQuote(std::string_view utf8);

// Builds an argument object: {"a":"x","n":3,"b":true}.
class CJsonObjectWriter {
public:
    CJsonObjectWriter& Add(std::string_view name, std::string_view utf8);
    CJsonObjectWriter& Add(std::string_view name, const char* utf8) { return Add(name, std::string_view(utf8)); }
    CJsonObjectWriter& Add(std::string_view name, long long number);
    CJsonObjectWriter& Add(std::string_view name, int number) { return Add(name, static_cast<long long>(number)); }
    CJsonObjectWriter& Add(std::string_view name, bool flag);
    std::string Finish() const { return "{" + m_body + "}"; }

private:
    void Key(std::string_view name);
    std::string m_body;
};

// One answer of the page: the members of a top-level object. A string member holds its decoded
// text; a number, true, false or null its literal; an object or array its JSON text unchanged.
class CJsonObjectReader {
public:
    // False (and nothing kept) for text that is not one complete object.
    bool Parse(std::string_view json);
    bool Has(const std::string& name) const { return m_members.count(name) != 0; }
    std::string GetString(const std::string& name) const;
    long long GetNumber(const std::string& name, long long fallback = 0) const;
    bool GetBool(const std::string& name) const;

private:
    std::map<std::string, std::string> m_members;
};
