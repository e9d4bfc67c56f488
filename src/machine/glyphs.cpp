#include "machine/font.h"

namespace machine {

// Terminus 8x16 (ter-u16n_unicode) and GNU Unifont for what Terminus lacks, SIL Open Font
// License 1.1 (see src/machine/FONT-LICENSE).
const Glyph GLYPHS[] = {
#include "machine/glyphs.inc"
};

const char32_t WIDE_CHARACTERS[] = {
#include "machine/wide_characters.inc"
};

const CodePage CODE_PAGES[CODE_PAGE_COUNT] = {
#include "machine/code_pages.inc"
};

}  // namespace machine
