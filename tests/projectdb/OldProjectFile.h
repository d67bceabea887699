#pragma once
// Project files of older versions as their writers made them, for the tests of reading and of
// opening them.
#include <string>

#include "projectdb/CCDBStyle.h"
#include "projectdb/CCDBStyleLib.h"
#include "tests/projectdb/RecordBytes.h"

// A project file of an older version as its writers made it: the version triple, then the
// fields that version has. `colors` site colours with ids {C0}, {C1}, ...
inline std::string OldFile(int32_t major, int32_t minor, int colors, int32_t build = 0) {
    const int32_t v = major * 256 + minor;
    const std::string time = I32(2005) + I32(1) + I32(2) + I32(3) + I32(4) + I32(5);
    std::string s = I32(major) + I32(minor) + I32(build) + Str("Tarnwick") + Str("{ID}") + Str("Old") + Str("") + Str("C:\\old\\");
    int objects = 0, classes = 0;
    if (v == kFileVersion1_2) {
        // A text style; its 1.2 record is the one written today.
        CCDBStyleLib lib;
        lib.AddStyle(new CCDBStyle("h1"));
        s += ToHex(WriteRecord(lib)) + " ";
        objects = classes = 1;
    } else {
        s += I32(0);
    }
    // The content root.
    s += Str("Content") + Str("{ROOT}") + I32(1) + I32(3) + I32(2) + B(true);
    if (v >= kFileVersion2004) s += B(true) + B(true) + B(true);
    for (int i = 0; i < 7; ++i) s += Str("");
    s += time + time + I32(1) + I32(0) + I32(0) + I32(0);
    if (v >= kFileVersion1_2) s += Str("") + Str("") + Str("");
    s += I32(7) + Color(0, "", 0, 0, 0, 255) + Color(0, "", 0, 0, 0, 255);
    // The settings.
    if (v <= kFileVersion1_2) s += I32(0) + I32(0);
    s += B(true) + I32(1) + Str("htm") + Str("Shop - ") + time + time + B(false) + Str("%A") + Str("%m");
    if (v < kFileVersion1_2) s += Str("dropped");
    s += B(true) + I32(1) + I32(1) + Str("") + Str("user") + Str("secret") + Str("ftp.example.org") + I32(21) + Str("/www") +
         I32(3) + Str("http://example.org");
    if (v >= kFileVersion2006) s += I32(0);
    if (v >= kFileVersion2004) s += I32(0) + I32(0) + I32(0) + I32(0);
    if (v >= kFileVersion2005) s += B(false);
    if (v >= kFileVersion2004) s += I32(9);
    // Lists 1-5 empty, the site colours, lists 7-8 empty.
    s += I32(0) + I32(0) + I32(0) + I32(0) + I32(0) + I32(colors);
    for (int i = 0; i < colors; ++i) {
        s += I32(++objects);
        if (i == 0)
            s += I32(++classes) + I32(1) + Str("CCDBSiteColor");
        else
            s += I32(classes);
        s += Str("{C" + std::to_string(i) + "}") + Str("Mine");
        if (v >= kFileVersion2004) s += Str("M");
        s += I32(5) + I32(10) + I32(20) + I32(30) + I32(255);
    }
    s += I32(0) + I32(0);
    s += I32(1) + Str("{F}") + Str("field");  // the field map
    if (v >= kFileVersion2004) s += I32(1) + Str("kw");
    if (v < kFileVersion1_2) {
        // The old colour table: one entry, read past.
        s += I32(1) + Str("a") + Str("b") + I32(1) + I32(2) + I32(3) + I32(4);
        for (int i = 0; i < 9; ++i) s += Color(2, "", 1, 2, 3, 255);
    } else {
        s += I32(0);
    }
    if (v >= kFileVersion2004) s += I32(5) + I32(0) + Str("<!DOCTYPE x>");
    return s;
}

