/*
 * Keeps the one registered picker in a function-local static, so it exists on first use.
 */
#include "styles/ui/StyleImagePicker.h"

namespace {

StyleImagePicker& Picker() {
    static StyleImagePicker picker;
    return picker;
}

}  // namespace

void SetStyleImagePicker(StyleImagePicker picker) { Picker() = std::move(picker); }

bool HasStyleImagePicker() { return static_cast<bool>(Picker()); }

bool RunStyleImagePicker(CCDBProject* project, CCDBImage& image, wxWindow* parent) {
    // With no picker registered this returns false and leaves the image untouched.
    return Picker() && Picker()(project, image, parent);
}
