/*
 * Splits C++ source into names, strings and single characters, then reads the string literals off
 * that list, and separately tells whether UTF-8 text holds Chinese. The lexer walks the source
 * once with a position and a line counter that must move together, so a jump that may cross a line
 * break goes through Skip. Comments, numbers and character literals leave no token. That keeps a
 * call's name, bracket, comma and texts side by side, which is what lets the translation check
 * look back by fixed steps from a literal.
 */
#include "translations/string_literals.h"

#include <cctype>

namespace hc::test {

namespace {

struct Token {
  enum Kind { Name, String, Other } kind;
  std::string text;
  int line;
};

// The cast keeps bytes above 0x7F, as in UTF-8 text, within the range isalnum accepts; a negative
// char would be undefined behaviour.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
 public:
  explicit Lexer(std::string_view code) : code_(code) {}

  std::vector<Token> Tokens() {
    std::vector<Token> tokens;
    while (at_ < code_.size()) {
      const char c = code_[at_];
      if (c == '\n') {
        ++line_, ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else if (code_.substr(at_, 2) == "//") {
        while (at_ < code_.size() && code_[at_] != '\n') ++at_;
      } else if (code_.substr(at_, 2) == "/*") {
        const size_t end = code_.find("*/", at_ + 2);
        Skip(end == std::string_view::npos ? code_.size() : end + 2);
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        // Tested before names, so the quote in 1'000 is taken as part of the number and does not
        // open a character literal.
        Number();
      } else if (IsNameChar(c)) {
        const size_t start = at_;
        while (at_ < code_.size() && IsNameChar(code_[at_])) ++at_;
        const std::string_view name = code_.substr(start, at_ - start);
        const bool prefix = name == "u8" || name == "u" || name == "U" || name == "L";
        const bool raw = name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR";
        // A prefix counts only with the quote directly after it; otherwise u or R is an ordinary
        // name. Both readers expect at_ on the quote.
        if (at_ < code_.size() && code_[at_] == '"' && (prefix || raw))
          tokens.push_back(raw ? RawString() : Quoted());
        else if (at_ < code_.size() && code_[at_] == '\'' && prefix)
          Quoted();
        else
          tokens.push_back({Token::Name, std::string(name), line_});
      } else if (c == '"') {
        tokens.push_back(Quoted());
      } else if (c == '\'') {
        // Read and dropped: without this the double quote in '"' would open a string.
        Quoted();
      } else {
        tokens.push_back({Token::Other, std::string(1, c), line_});
        ++at_;
      }
    }
    return tokens;
  }

 private:
  void Skip(size_t to) {
    for (; at_ < to; ++at_) line_ += code_[at_] == '\n';
  }

  // A number, its digit separators (1'000) and exponents' signs included.
  void Number() {
    while (at_ < code_.size()) {
      const char c = code_[at_];
      const char before = code_[at_ - 1];
      // In 1e-5 the minus follows an e and belongs to the number; in 1-5 it ends it.
      const bool sign = (c == '+' || c == '-') && std::string_view("eEpP").find(before) != std::string_view::npos;
      const bool separator = c == '\'' && at_ + 1 < code_.size() && IsNameChar(code_[at_ + 1]);
      if (!IsNameChar(c) && c != '.' && !sign && !separator) break;
      ++at_;
    }
  }

  // "…" or '…' from the quote at at_, escapes kept as written.
  Token Quoted() {
    const char quote = code_[at_];
    const int line = line_;
    // A backslash takes the next character with it, so \" does not close the literal. If the
    // backslash is the last byte, end passes the size by one, which substr and the min below
    // absorb. An unclosed literal stops at the line's end.
    size_t end = at_ + 1;
    while (end < code_.size() && code_[end] != quote && code_[end] != '\n') end += code_[end] == '\\' ? 2 : 1;
    Token token{Token::String, std::string(code_.substr(at_ + 1, end - at_ - 1)), line};
    Skip(std::min(end + 1, code_.size()));
    return token;
  }

  // R"delimiter(…)delimiter" from the quote at at_.
  Token RawString() {
    const int line = line_;
    const size_t open = code_.find('(', at_);
    if (open == std::string_view::npos) return Quoted();
    // For R"ab(x)ab" the closing text is )ab", so a bare )" inside the literal does not end it.
    const std::string close = ")" + std::string(code_.substr(at_ + 1, open - at_ - 1)) + "\"";
    const size_t end = code_.find(close, open);
    const size_t stop = end == std::string_view::npos ? code_.size() : end;
    Token token{Token::String, std::string(code_.substr(open + 1, stop - open - 1)), line};
    Skip(std::min(stop + close.size(), code_.size()));
    return token;
  }

  std::string_view code_;
  size_t at_ = 0;
  int line_ = 1;
};

// False past the end of the list; an empty text matches any token of the kind.
bool Is(const std::vector<Token>& tokens, size_t i, Token::Kind kind, std::string_view text = {}) {
  return i < tokens.size() && tokens[i].kind == kind && (text.empty() || tokens[i].text == text);
}

// The literal group that ends just before `end` begins at the returned index.
size_t GroupStart(const std::vector<Token>& tokens, size_t end) {
  while (end > 0 && tokens[end - 1].kind == Token::String) --end;
  return end;
}

// Expects the index of a group's first literal. In translate("Ctx", "文") the text is token 4, the
// comma 3, the context 2, the bracket 1 and the name 0.
bool IsTranslation(const std::vector<Token>& tokens, size_t start) {
  // name ( TEXT
  if (start >= 2 && Is(tokens, start - 1, Token::Other, "(") && tokens[start - 2].kind == Token::Name) {
    const std::string& name = tokens[start - 2].text;
    if (name == "tr" || name == "QT_TR_NOOP" || name == "qsTr") return true;
  }
  // name ( "context" , TEXT
  if (start < 1 || !Is(tokens, start - 1, Token::Other, ",") || start < 2 || tokens[start - 2].kind != Token::String)
    return false;
  const size_t context = GroupStart(tokens, start - 1);
  if (context < 2 || !Is(tokens, context - 1, Token::Other, "(") || tokens[context - 2].kind != Token::Name)
    return false;
  const std::string& name = tokens[context - 2].text;
  return name == "translate" || name == "Tr" || name == "QT_TRANSLATE_NOOP" || name == "HC_TRANSLATE_NOOP";
}

}  // namespace

std::vector<StringLiteral> StringLiterals(std::string_view code) {
  const std::vector<Token> tokens = Lexer(code).Tokens();
  std::vector<StringLiteral> literals;
  for (size_t i = 0; i < tokens.size();) {
    if (tokens[i].kind != Token::String) {
      ++i;
      continue;
    }
    // Judged before the loop moves i past the group, since the check looks back from its first
    // literal.
    StringLiteral literal{tokens[i].line, "", IsTranslation(tokens, i)};
    for (; i < tokens.size() && tokens[i].kind == Token::String; ++i) literal.text += tokens[i].text;
    literals.push_back(std::move(literal));
  }
  return literals;
}

bool HasChinese(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length and its mask: 关 is E5 85 B3, so n is 3, E5 & 0x0F is 5, and
    // the two following bytes bring it to 0x5173.
    const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t code = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    // The first range takes in kana as well; curly quotes (0x201C) lie outside all of these.
    if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
        (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF) ||
        (code >= 0x20000 && code <= 0x3FFFF))
      return true;
    i += n;
  }
  return false;
}

}  // namespace hc::test
