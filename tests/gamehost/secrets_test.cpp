// The relay's hashes and secrets: SHA-256 and HMAC-SHA256 against the standards' own test vectors (FIPS 180's
// examples, RFC 4231's cases), seat secrets, their comparison, and the rooms' random names drawn without bias.
#include "gamehost/secrets.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "gamehost/hex.h"
#include "gamehost/sha256.h"
#include "online/relay_protocol.h"

namespace gamehost {
namespace {

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) {
  return std::vector<std::uint8_t>(count, value);
}
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Sha256, GivesTheStandardsDigests) {
  const struct {
    std::string message;
    std::string digest;
  } cases[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      // 448 bits: the length no longer fits the last block, which takes another.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqr"
       "stu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(Sha256(c.message)), c.digest) << c.message.substr(0, 20);
}

TEST(HmacSha256, GivesRfc4231sResults) {
  std::vector<std::uint8_t> counting(25);
  for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i + 1);
  const struct {
    std::vector<std::uint8_t> key;
    std::string data;
    std::string mac;  // the whole, or only its first 16 bytes for case 5
  } cases[] = {
      {Bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {{'J', 'e', 'f', 'e'},
       "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Bytes(20, 0xaa), Text(Bytes(50, 0xdd)), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {counting, Text(Bytes(50, 0xcd)), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {Bytes(20, 0x0c), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
      // Keys longer than a block are hashed first.
      {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {Bytes(131, 0xaa),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) {
    const std::string mac = Hex(HmacSha256(c.key, c.data));
    EXPECT_EQ(mac.substr(0, c.mac.size()), c.mac) << c.data.substr(0, 20);
  }
}

TEST(SeatSecrets, AreTheKeysHmacOfTheRoomAndSeatCutTo32Digits) {
  RelayKey key;
  for (std::size_t i = 0; i < kKeyBytes; ++i) key.bytes[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(SeatSecret(key, "0123456789abcdef", 0), "46945f6731655724310bc7bfabcb3524");
  EXPECT_EQ(SeatSecret(key, "0123456789abcdef", 1), "4c7fb9a89061d2ed072ce841a82d457c");
  EXPECT_EQ(SeatSecret(key, "fedcba9876543210", 0), "5adeeb5d081646e2fe1330815e2d6629");
  // Another key, another secret: a relay with a new key knows no old seat.
  key.bytes[31] ^= 1;
  EXPECT_NE(SeatSecret(key, "0123456789abcdef", 0), "46945f6731655724310bc7bfabcb3524");
}

TEST(SeatSecrets, AreSameOnlyWhenEveryCharacterIs) {
  const std::string secret = "46945f6731655724310bc7bfabcb3524";
  EXPECT_TRUE(SameSecret(secret, secret));
  EXPECT_TRUE(SameSecret("", ""));
  for (std::size_t i : {std::size_t{0}, std::size_t{17}, secret.size() - 1}) {
    std::string other = secret;
    other[i] = other[i] == '0' ? '1' : '0';
    EXPECT_FALSE(SameSecret(other, secret)) << i;
  }
  EXPECT_FALSE(SameSecret(secret.substr(0, 31), secret));
  EXPECT_FALSE(SameSecret(secret + "0", secret));
  EXPECT_FALSE(SameSecret("", secret));
}

// Random bytes a test decides, in order; the test fails if more are asked for than it gave.
RandomBytes Scripted(std::vector<std::uint8_t> bytes) {
  auto queue = std::make_shared<std::deque<std::uint8_t>>(bytes.begin(), bytes.end());
  return [queue](std::span<std::uint8_t> out) {
    for (std::uint8_t& byte : out) {
      if (queue->empty()) {
        ADD_FAILURE() << "more random bytes asked for than the test gave";
        byte = 0;
        continue;
      }
      byte = queue->front();
      queue->pop_front();
    }
  };
}

TEST(RoomNames, ARoomIdIsEightBytesInHex) {
  EXPECT_EQ(NewRoomId(Scripted({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef})), "0123456789abcdef");
}

TEST(RoomNames, ACodeTakesOneCharacterPerByteAndDrawsAgainForBytesThatWouldFavourSome) {
  // 248 is the first byte past the last whole round of the 31 characters.
  EXPECT_EQ(NewCode(Scripted({0, 30, 248, 255, 31, 247, 1, 62, 0, 0, 0, 0})), "2Z2Z32");
  // Each byte value alone: the 248 taken fall on each of the 31 characters exactly 8 times, the rest are drawn
  // again (here, as 6 zeros).
  std::map<char, int> seen;
  int drawn_again = 0;
  for (int b = 0; b < 256; ++b) {
    std::vector<std::uint8_t> bytes(online::kCodeLength, static_cast<std::uint8_t>(b));
    bytes.insert(bytes.end(), online::kCodeLength, 0);
    const std::string code = NewCode(Scripted(bytes));
    if (b >= 248) {
      EXPECT_EQ(code, "222222") << b;
      ++drawn_again;
      continue;
    }
    EXPECT_EQ(code, std::string(online::kCodeLength, code[0])) << b;
    ++seen[code[0]];
  }
  EXPECT_EQ(drawn_again, 8);
  EXPECT_EQ(seen.size(), online::kCodeAlphabet.size());
  for (const char c : online::kCodeAlphabet) EXPECT_EQ(seen[c], 8) << c;
}

}  // namespace
}  // namespace gamehost
