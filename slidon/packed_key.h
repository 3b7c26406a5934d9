// A board key packed four bits a character. A key is made of the ten digits and the letter
// "v" (the hole): a digit is stored as its value and "v" as 10, two characters a byte, the
// first in the low half. The count of characters is kept beside the bytes, so two packed keys
// are equal exactly when the texts they pack are.
//
// The format has four writers, all here: `PackedKey::assign`, a character at a time from the
// key's text; `KeyWriter`, a number at a time and four bytes at a store; `ShortKeyWriter`, a
// number at a time into one 128-bit number stored at once, for keys that `exchange` takes; and
// `CodeWriter`, for keys of one character a number, as a 3 by 3 board's, into one 64-bit word.
// The search uses the last three; the first is their oracle in the tests.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace slidon {

class PackedKey {
 public:
  static constexpr unsigned hole_code = 10;  // the code of "v"
  // The bytes that a key always has room for, so that a reader may load them whole whatever
  // the key's length.
  static constexpr std::size_t least_room = 16;

  PackedKey() : bytes_(least_room, '\0') {}

  // Empties the key and makes room for `most` characters, so that `push` need not check.
  void clear(std::size_t most = 0) {
    length_ = 0;
    const std::size_t room = std::max((most + 1) / 2, least_room);
    if (bytes_.size() < room) {
      bytes_.resize(room);
    }
  }
  // Appends the character of code `code`: a digit's value, or `hole_code`. There is room for
  // it: `clear` was given a count of at least this many characters.
  void push(unsigned code) {
    assert(code <= hole_code && length_ / 2 < bytes_.size());
    char& byte = bytes_[length_ / 2];
    byte = static_cast<char>(length_ % 2 == 0 ? code
                                              : (static_cast<unsigned char>(byte) | (code << 4)));
    ++length_;
  }
  // The key of `text`, made of digits and "v".
  void assign(std::string_view text) {
    clear(text.size());
    for (const char c : text) {
      assert((c >= '0' && c <= '9') || c == 'v');
      push(c == 'v' ? hole_code : static_cast<unsigned>(c - '0'));
    }
  }

  // Room for a key of at most `most` characters packed by `KeyWriter`, which writes its bytes
  // (the last one's high half 0 when the count is odd) and then calls `finish`.
  char* prepare(std::size_t most) {
    clear(most);
    return bytes_.data();
  }
  void finish(std::size_t length) {
    assert((length + 1) / 2 <= bytes_.size());
    length_ = length;
  }

  // The most characters of a key that `exchange` takes: its codes and the shifts of them
  // stay inside the 128 bits of the key's room.
  static constexpr std::size_t most_exchanged = 2 * least_room - 1;
  // `exchange` masks the key's codes by 1 shifted past the last: a shift of 128 bits or more
  // is undefined, and one more character would make it 128.
  static_assert(4 * most_exchanged < 8 * least_room,
                "the mask of the exchanged codes shifts by less than the 128 bits of the room");

  // Makes this key that of the board that exchanging two cells makes from the board of
  // `from`, of at most `most_exchanged` characters: the cell whose characters start at
  // `first` and are `first_count` long, and a later one at `second`, `second_count` long. The
  // characters between them shift by the difference of the counts. Whatever lies in the room
  // of `from` past its characters, this key's room holds zeros past its own.
  void exchange(const PackedKey& from, std::size_t first, std::size_t first_count,
                std::size_t second, std::size_t second_count);

  // The most characters of a key that `exchange_codes` takes: one 64-bit word of codes.
  static constexpr std::size_t most_codes_exchanged = 16;

  // Makes this key the key of `from`, of at most `most_codes_exchanged` characters, with its
  // characters at `a` and `b` exchanged: the key of the board that exchanging two cells of
  // one character each makes. The codes of `from` past its characters, in its first word, are
  // zero, as `CodeWriter` and this exchange leave them: they are copied, not cleared.
  void exchange_codes(const PackedKey& from, std::size_t a, std::size_t b);

  // The packed bytes: half the count of characters, rounded up.
  std::string_view bytes() const { return {bytes_.data(), (length_ + 1) / 2}; }
  // The packed bytes and those after them, `least_room` in all; those past the key's are
  // stale.
  const char* room() const { return bytes_.data(); }
  // The count of characters.
  std::size_t length() const { return length_; }

 private:
  std::string bytes_;  // at least as many as the key needs; those past it are stale
  std::size_t length_ = 0;
};

inline void PackedKey::exchange(const PackedKey& from, std::size_t first, std::size_t first_count,
                                std::size_t second, std::size_t second_count) {
  // The codes as one 128-bit number, the first code in the low bits; each is 4 bits.
  __extension__ using Codes = unsigned __int128;
  static_assert(sizeof(Codes) == least_room && std::endian::native == std::endian::little,
                "a key's room is one number, its first byte lowest");
  assert(from.length_ <= most_exchanged && first + first_count <= second &&
         second + second_count <= from.length_);
  Codes codes = 0;
  std::memcpy(&codes, from.bytes_.data(), sizeof codes);
  codes &= (Codes{1} << (4 * from.length_)) - 1;
  // The codes from the first cell's to the end of the second's, in that order, become the
  // second cell's, those between, the first cell's. Neighbours on a board of a few columns
  // span at most 16 codes, which one 64-bit word holds; a longer span takes all 128 bits.
  const std::size_t span = second + second_count - first;
  const std::size_t middle = span - first_count - second_count;
  auto exchanged_in = [&]<class Word>(Word) {
    const Word whole = ~Word{0} >> (8 * sizeof(Word) - 4 * span);
    const Word part = static_cast<Word>(codes >> (4 * first)) & whole;
    const Word one = part & ((Word{1} << (4 * first_count)) - 1);
    const Word between = (part >> (4 * first_count)) & ((Word{1} << (4 * middle)) - 1);
    const Word other = part >> (4 * (first_count + middle));
    const Word moved = other | between << (4 * second_count) | one << (4 * (second_count + middle));
    return (codes & ~(Codes{whole} << (4 * first))) | Codes{moved} << (4 * first);
  };
  const Codes exchanged = span <= 16 ? exchanged_in(std::uint64_t{}) : exchanged_in(Codes{});
  if (bytes_.size() < least_room) {
    bytes_.resize(least_room);  // a key moved from has lost its room
  }
  std::memcpy(bytes_.data(), &exchanged, sizeof exchanged);
  length_ = from.length_;
}

inline void PackedKey::exchange_codes(const PackedKey& from, std::size_t a, std::size_t b) {
  static_assert(most_codes_exchanged * 4 == 64 && std::endian::native == std::endian::little,
                "the codes are one word, the first byte lowest");
  assert(from.length_ <= most_codes_exchanged && a < from.length_ && b < from.length_);
  std::uint64_t codes = 0;
  std::memcpy(&codes, from.bytes_.data(), sizeof codes);
  assert((from.length_ == most_codes_exchanged || codes >> (4 * from.length_) == 0) &&
         "no stale codes past the key in its word");
  const std::uint64_t differ = ((codes >> (4 * a)) ^ (codes >> (4 * b))) & 0xFU;
  codes ^= differ << (4 * a) | differ << (4 * b);
  if (bytes_.size() < least_room) {
    bytes_.resize(least_room);  // a key moved from has lost its room
  }
  std::memcpy(bytes_.data(), &codes, sizeof codes);
  length_ = from.length_;
}

// Writes a key into a `PackedKey` a number at a time, as the board's cells give them: the
// codes gather in a 64-bit word, the first in the low bits, and are stored four bytes at a
// time.
class KeyWriter {
 public:
  // Starts `key` afresh, with room for the key of `most_numbers` numbers.
  KeyWriter(PackedKey& key, std::size_t most_numbers)
      : key_(key), out_(key.prepare(most_numbers * most_digits)) {}

  // The codes of a number's characters, the first in the low bits, and their count.
  struct Codes {
    std::uint64_t values;
    unsigned count;  // at most `most_digits`
  };
  static Codes codes(std::uint32_t number) {
    if (number < quad) [[likely]] {
      return entry(number);
    }
    // Five digits or more: the lowest four from the table, with their zeros, and the leading
    // ones before them; past eight digits, the leading ones are four digits and a lead.
    const std::uint32_t high = number / quad;
    Codes codes = high < quad ? entry(high) : append(entry(high / quad), high % quad);
    return append(codes, number % quad);
  }
  // Appends the characters of `number`: "v" for 0, the hole, else its decimal digits.
  void put(std::uint32_t number) {
    const Codes codes = KeyWriter::codes(number);
    if (codes.count > 8) {
      put_codes(codes.values & 0xFFFF'FFFFU, 8);
      put_codes(codes.values >> 32, codes.count - 8);
    } else {
      put_codes(codes.values, codes.count);
    }
  }

  // The characters written so far.
  std::size_t length() const { return length_; }
  // The characters of `number`'s text.
  static std::size_t characters(std::uint32_t number) {
    if (number < quad) {
      return entry(number).count;
    }
    std::size_t count = 3;
    for (number /= 1000; number > 0; number /= 10) {
      ++count;
    }
    return count;
  }

  // Stores the codes still gathered and sets the key's length. Nothing may be put after.
  void finish() {
    for (; bits_ > 0; bits_ = bits_ > 8 ? bits_ - 8 : 0) {
      *out_++ = static_cast<char>(codes_);
      codes_ >>= 8;
    }
    key_.finish(length_);
  }

 private:
  static constexpr std::size_t most_digits = 10;  // of an unsigned 32-bit number

  // The numbers whose codes the table holds: those of four digits at most.
  static constexpr std::uint32_t quad = 10000;
  // The codes of each number below `quad` in the low 16 bits, the first digit in the lowest
  // four, and their count above them: the hole (0) is the one code `hole_code`, any other
  // number its digits. One lookup gives a tile of a board up to 99 by 99 cells its codes.
  static constexpr std::array<std::uint32_t, quad> quad_codes = [] {
    std::array<std::uint32_t, quad> codes{};
    codes[0] = 1U << 16 | PackedKey::hole_code;
    for (std::uint32_t n = 1; n < quad; ++n) {
      std::uint32_t values = 0;
      std::uint32_t count = 0;
      for (std::uint32_t rest = n; rest > 0; rest /= 10) {
        values = values << 4 | rest % 10;  // the digits from the lowest, each pushed up
        ++count;
      }
      codes[n] = count << 16 | values;
    }
    return codes;
  }();
  static Codes entry(std::uint32_t number) {
    const std::uint32_t codes = quad_codes[number];
    return {codes & 0xFFFFU, codes >> 16};
  }
  // `codes` followed by the four digits of `digits`, below `quad`, leading zeros included.
  static Codes append(Codes codes, std::uint32_t digits) {
    // A number's codes are its digits; a shorter number's leading zeros have the code 0,
    // which comes first, in the low bits.
    const Codes tail = entry(digits);
    const std::uint64_t four =
        digits == 0 ? 0 : std::uint64_t{tail.values} << (4 * (4 - tail.count));
    return {codes.values | four << (4 * codes.count), codes.count + 4};
  }

  // A word's four bytes are stored as they lie in memory, which puts its low bits, the
  // earlier codes, first only on a little-endian machine.
  static_assert(std::endian::native == std::endian::little,
                "the key's words are stored in little-endian byte order");

  // Appends `count` codes, at most 8, `values` holding them from its low bits up.
  void put_codes(std::uint64_t values, unsigned count) {
    assert(count <= 8 && (count == 8 || values >> (4 * count) == 0));
    codes_ |= values << bits_;
    bits_ += 4 * count;
    length_ += count;
    if (bits_ >= 32) {
      const auto word = static_cast<std::uint32_t>(codes_);
      std::memcpy(out_, &word, sizeof word);
      out_ += sizeof word;
      codes_ >>= 32;
      bits_ -= 32;
    }
  }

  PackedKey& key_;
  char* out_;
  std::uint64_t codes_ = 0;
  unsigned bits_ = 0;  // of `codes_` in use, fewer than 32 between calls
  std::size_t length_ = 0;
};

// Writes a key of at most `PackedKey::most_exchanged` characters, as every board up to 4 by 4
// has, a number at a time: the codes gather in one 128-bit number, which is stored at once.
class ShortKeyWriter {
 public:
  // Appends the characters of `number`, which keep the key within its most characters.
  void put(std::uint32_t number) {
    const KeyWriter::Codes codes = KeyWriter::codes(number);
    assert(length_ + codes.count <= PackedKey::most_exchanged);
    codes_ |= Word{codes.values} << (4 * length_);
    length_ += codes.count;
  }
  // The characters written so far.
  std::size_t length() const { return length_; }
  // Makes `key` the key written.
  void finish(PackedKey& key) const {
    std::memcpy(key.prepare(PackedKey::most_exchanged), &codes_, sizeof codes_);
    key.finish(length_);
  }

 private:
  __extension__ using Word = unsigned __int128;
  static_assert(sizeof(Word) == PackedKey::least_room && std::endian::native == std::endian::little,
                "the codes are a key's room, the first byte lowest");

  Word codes_ = 0;
  std::size_t length_ = 0;
};

// Writes a key of at most `PackedKey::most_codes_exchanged` characters whose numbers are all
// of one character, 0 (the hole, "v") to 9: the codes gather in one 64-bit word.
class CodeWriter {
 public:
  // Appends the character of `number`, at most 9, while the key has room.
  void put(std::uint32_t number) {
    assert(number <= 9 && length_ < PackedKey::most_codes_exchanged);
    const std::uint64_t code = number == 0 ? PackedKey::hole_code : number;
    codes_ |= code << (4 * length_);
    ++length_;
  }
  // Makes `key` the key written.
  void finish(PackedKey& key) const {
    std::memcpy(key.prepare(PackedKey::most_codes_exchanged), &codes_, sizeof codes_);
    key.finish(length_);
  }

 private:
  std::uint64_t codes_ = 0;
  std::size_t length_ = 0;
};

}  // namespace slidon
