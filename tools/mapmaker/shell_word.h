// A name written into a command line that mapmaker suggests ("play it with brindlemark NAME"), quoted so that a
// shell reads it back as that one name, byte for byte, and so that nothing in it acts on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace mapmaker {

// `word` as is when every character of it is one no shell treats specially (letters and digits of any script,
// and _ . / + - : , = @ %); else in single quotes, each ' inside written '\''; else, when it holds a control
// character or a byte that is not UTF-8, in bash's $'...' quotes, with escapes that read back as the same bytes
// (\e, \n, \xHH, \\, \' and the like). An empty word is ''.
std::string shell_word(std::string_view word);

}  // namespace mapmaker
