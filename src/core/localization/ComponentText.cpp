/*
 * Converts control texts to and from the one-line form a language file stores, and tells blank
 * texts apart.
 */
#include "core/localization/ComponentText.h"

namespace vantrel {

std::string EncodeComponentText(std::string_view text) {
    std::string coded;
    size_t i = 0;
    // Only the run of spaces at the start is coded: "  a\r\nb" becomes two broken bars, "a", one
    // pilcrow and "b".
    for (; i < text.size() && text[i] == ' '; ++i)
        coded += kBrokenBar;
    for (; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            coded += kPilcrow;
            // Skipping the LF after a CR keeps CR LF as one pilcrow, not two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            coded += text[i];
        }
    }
    return coded;
}

std::string DecodeComponentText(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size();) {
        const std::string_view rest = value.substr(i);
        if (rest.starts_with(kPilcrow)) {
            text += '\n';
            i += kPilcrow.size();
        } else if (rest.starts_with(kBrokenBar)) {
            text += ' ';
            i += kBrokenBar.size();
        } else {
            text += value[i++];
        }
    }
    return text;
}

bool IsBlankText(std::string_view text) {
    // An empty text has no non-space character and so counts as blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace vantrel
