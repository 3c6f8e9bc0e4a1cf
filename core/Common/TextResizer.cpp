/*
 * Copies the reference label's size to the other labels, once in Start and again after the first
 * frame is drawn.
 */
#include "core/Common/TextResizer.h"

#include "engine/ui/Text.h"

namespace Tinyvale::MainApp::Scripts::Common {

int TextResizer::ReferenceSize() const {
    if (!_referenceText) return 0;
    const int fitted = _referenceText->cachedFontSize();
    // A cached size of 0 means nothing is fitted yet: 0 with a font size of 40 gives 40, while 28
    // gives 28.
    return fitted > 0 ? fitted : _referenceText->fontSize;
}

void TextResizer::Start() {
    if (!_referenceText) return;
    _referenceText->resizeTextForBestFit = true;
    StartCoroutine(ApplyAfterFirstDraw());
}

engine::Routine TextResizer::ApplyAfterFirstDraw() {
    Apply();
    co_await engine::WaitForEndOfFrame{};
    Apply();
}

void TextResizer::Apply() {
    if (!_referenceText) return;
    const int size = ReferenceSize();
    for (auto& t : _textsToResize)
        if (t) {
            // Best fit must be off, or the label would go on choosing its own size over the one
            // set here.
            t->resizeTextForBestFit = false;
            t->fontSize = size;
        }
}

bool TextResizer::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const TextResizer*>(&other);
    if (!o) return false;
    _referenceText = o->_referenceText, _textsToResize = o->_textsToResize;
    return true;
}

} // namespace Tinyvale::MainApp::Scripts::Common
