/*
 * Builds JSON values in place and writes them as indented text. Indexing or pushing turns a null
 * value into the container it needs, so nested trees grow without being declared first. Dumping
 * walks the tree recursively and appends to one string, passing the depth down for the
 * indentation.
 */
#include "platform/core/json.h"

#include <cmath>
#include <cstdio>

#include "platform/core/text.h"

namespace nestfall {
namespace {

void Quote(std::string& out, const std::string& text) {
  out += '"';
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (const std::size_t length = Utf8CharLength(text, at); length != 1) {
      // The dump is always valid UTF-8: a byte that is not part of a character stands as U+FFFD.
      out += length == 0 ? std::string_view("\\ufffd") : std::string_view(text).substr(at, length);
      // The loop's own ++at steps over the last byte: a three-byte character at 4 adds 2 here, and
      // the scan resumes at 7.
      if (length > 1) at += length - 1;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

}  // namespace

// The search is linear, and a value that is neither null nor an object makes std::get throw. The
// returned reference holds only until another member is added to this object, since the vector may
// then move its members.
Json& Json::operator[](std::string_view key) {
  if (std::holds_alternative<std::nullptr_t>(value_)) value_ = Object{};
  auto& members = std::get<Object>(value_);
  for (auto& [name, member] : members) {
    if (name == key) return member;
  }
  members.emplace_back(std::string(key), Json());
  return members.back().second;
}

void Json::Push(Json item) {
  if (std::holds_alternative<std::nullptr_t>(value_)) value_ = Array{};
  std::get<Array>(value_).push_back(std::move(item));
}

std::string Json::Dump() const {
  std::string out;
  DumpTo(out, 0);
  out += '\n';
  return out;
}

void Json::DumpTo(std::string& out, int depth) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out += "null";
  } else if (const bool* flag = std::get_if<bool>(&value_)) {
    out += *flag ? "true" : "false";
  } else if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
    out += std::to_string(*integer);
  } else if (const double* number = std::get_if<double>(&value_)) {
    // JSON has no way to write infinity or NaN, so both come out as null.
    if (!std::isfinite(*number)) {
      out += "null";
    } else {
      char text[32];
      // Nine significant digits are enough to recover any float exactly; a double may lose digits,
      // and a whole one such as 2.0 prints as 2.
      std::snprintf(text, sizeof text, "%.9g", *number);
      out += text;
    }
  } else if (const auto* text = std::get_if<std::string>(&value_)) {
    Quote(out, *text);
  } else if (const auto* array = std::get_if<Array>(&value_)) {
    if (array->empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < array->size(); ++i) {
      Indent(out, depth + 1);
      (*array)[i].DumpTo(out, depth + 1);
      out += i + 1 < array->size() ? ",\n" : "\n";
    }
    Indent(out, depth);
    out += ']';
  } else {
    const auto& members = std::get<Object>(value_);
    if (members.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
      Indent(out, depth + 1);
      Quote(out, members[i].first);
      out += ": ";
      members[i].second.DumpTo(out, depth + 1);
      out += i + 1 < members.size() ? ",\n" : "\n";
    }
    Indent(out, depth);
    out += '}';
  }
}

}  // namespace nestfall
