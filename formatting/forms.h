// The printed forms of values in every report: doubles in positional notation with the
// shortest digits that read back exactly, unsigned integers, text, structures, enumeration
// values and lists. Each function appends to a message that the caller builds and then
// writes once; nothing here holds state.
//
// A value has a plain form (a number or text shown as itself) and a debug form (the only
// form of composites, and the form of every member, carried value and element inside one).
// User types get a debug form by declaring one overload of `debug` beside the type, which
// lists the type's fields or carried values:
//
//   void debug(std::string& out, const Vertex& v) { structure(out, "Vertex", field("xi", v.xi)); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>

namespace formatting {

// Appends a double: "NaN", "inf", "-inf", or its shortest round-trip digits laid out without
// an exponent. Negative zero prints as "0".
void plain(std::string& out, double value);
// As `plain`, except that negative zero prints as "-0".
void debug(std::string& out, double value);

// Appends the decimal digits of an unsigned integer; both forms are the same.
void plain(std::string& out, std::uint32_t value);
void plain(std::string& out, std::uint64_t value);
void debug(std::string& out, std::uint32_t value);
void debug(std::string& out, std::uint64_t value);

// Appends the digits of `value` right-aligned in `width` characters; a longer number prints
// whole, with nothing cut.
void padded(std::string& out, std::uint64_t value, std::size_t width);

// A named member of a structure, for `structure`.
template <class Member>
struct Field {
  std::string_view name;
  const Member& member;
};

// Names a member of a structure: `field("xi", v.xi)`.
template <class Member>
Field<Member> field(std::string_view name, const Member& member) {
  return {name, member};
}

// The list form of any range of elements that have a debug form: "[a, b, c]", "[]" if empty.
template <std::ranges::input_range Elements>
requires(!std::convertible_to<const Elements&, std::string_view>) void debug(
    std::string& out, const Elements& elements);

// Appends the structure form: the type name, then " { name: member, ... }" when there are
// fields.
template <class... Members>
void structure(std::string& out, std::string_view type_name, const Field<Members>&... fields);

// Appends the enumeration value form: the variant name, then "(a, b)" when the variant
// carries values.
template <class... Carried>
void variant(std::string& out, std::string_view name, const Carried&... carried);

// The report line of an optimiser: "f(", the point's debug form, ") = ", the plain form of
// its value, and a line end.
template <class Point>
std::string objective_line(const Point& point, double value);

// ---- templates ---------------------------------------------------------------------------

template <std::ranges::input_range Elements>
requires(!std::convertible_to<const Elements&, std::string_view>) void debug(
    std::string& out, const Elements& elements) {
  out += '[';
  bool first = true;
  for (const auto& element : elements) {
    if (!first) {
      out += ", ";
    }
    first = false;
    debug(out, element);
  }
  out += ']';
}

template <class... Members>
void structure(std::string& out, std::string_view type_name, const Field<Members>&... fields) {
  out += type_name;
  if constexpr (sizeof...(fields) > 0) {
    out += " { ";
    bool first = true;
    auto one = [&](std::string_view name, const auto& member) {
      if (!first) {
        out += ", ";
      }
      first = false;
      out += name;
      out += ": ";
      debug(out, member);
    };
    (one(fields.name, fields.member), ...);
    out += " }";
  }
}

template <class... Carried>
void variant(std::string& out, std::string_view name, const Carried&... carried) {
  out += name;
  if constexpr (sizeof...(carried) > 0) {
    out += '(';
    bool first = true;
    auto one = [&](const auto& value) {
      if (!first) {
        out += ", ";
      }
      first = false;
      debug(out, value);
    };
    (one(carried), ...);
    out += ')';
  }
}

template <class Point>
std::string objective_line(const Point& point, double value) {
  std::string line = "f(";
  debug(line, point);
  line += ") = ";
  plain(line, value);
  line += '\n';
  return line;
}

}  // namespace formatting
