#pragma once
// A project in a temporary folder with one resource folder "Photos" (site/res/Photos and its tn),
// the user's settings in a hive of their own, and pictures made on demand: every picture is a
// gradient with a marked top-left corner, so turning and mirroring show in the pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "imaging/ImageRGBA.h"
#include "platform/CString.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

class ResourceFixture : public testing::Test {
protected:
    ResourceFixture();
    ~ResourceFixture() override;

    // A picture of that size in the format of the name's extension (PNG, JPEG, or GIF through the
    // fixture's own small encoder), outside the project; returns its path.
    CString MakePicture(const std::string& name, int width, int height);
    // A file of those bytes outside the project; returns its path.
    CString MakeFile(const std::string& name, const std::string& bytes);
    // A file inside the project folder.
    CString InProject(const std::string& relative) const;
    static bool Exists(const CString& path);
    static std::string Read(const CString& path);
    static std::string Sha256(const CString& path);
    // The picture in a file, or an empty one.
    static CIImageRGBA Load(const CString& path);
    static CIImageRGBA Gradient(int width, int height);

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    std::unique_ptr<CCDBProject> m_project;
    CCDBResFolder* m_photos = nullptr;
};
