#pragma once
// Generated graphics without drawing: every picture is "gre/gre<style name>.png", 10 pixels per
// character of the filled-in text by 20, and the calls are counted.
#include "imaging/GreImageSource.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"

class FakeGreSource : public IGreImageSource {
public:
    FakeGreSource() { m_previous = SetGreImageSource(this); }
    ~FakeGreSource() override { SetGreImageSource(m_previous); }
    FakeGreSource(const FakeGreSource&) = delete;
    FakeGreSource& operator=(const FakeGreSource&) = delete;

    bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text, CString& address,
                     CString& expandedText, int& width, int& height, int& fileSize) override {
        ++m_calls;
        if (m_fail) return false;
        expandedText = project->ReplaceFields(text, document);
        address = "gre/gre" + style->m_name + ".png";
        width = 10 * expandedText.GetLength();
        height = 20;
        fileSize = 500;
        return true;
    }

    int m_calls = 0;
    bool m_fail = false;

private:
    IGreImageSource* m_previous;
};
