// The block cipher: with every deviation off it is the standard's DES, checked against the
// openssl program; with them on it is the control's form, checked against the Python reference;
// every form deciphers what it enciphered.
#include "drawcore/network/KvDesCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "drawcore/network/tests/DesTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

struct Pair {
  uint8_t key[8];
  uint8_t block[8];
};

std::vector<Pair> RandomPairs(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Pair> pairs(count);
  for (Pair& pair : pairs) {
    for (uint8_t& b : pair.key) b = static_cast<uint8_t>(random());
    for (uint8_t& b : pair.block) b = static_cast<uint8_t>(random());
  }
  return pairs;
}

std::string Encipher(const KvDesCipher::Deviations& deviations, const Pair& pair) {
  KvDesCipher cipher(deviations);
  cipher.DesSetSubKeys(pair.key);
  uint8_t out[8];
  cipher.DesEncryptBlock(out, pair.block);
  return destest::Hex(out, 8);
}

constexpr const char* kOpenssl = "openssl enc -des-ecb -nopad -provider legacy";

// Debian 12's openssl 3 keeps DES in its legacy provider (libssl3's ossl-modules/legacy.so),
// which it loads only when asked with "-provider legacy"; the default provider refuses DES.
// The check fails, never skips, when the program or the provider is missing.
std::string OpensslProblem(const kvtest::TempFolder& folder) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    return "the openssl program is missing (Debian package openssl)";
  const std::string in = folder.Write("probe.bin", std::string(8, '\0'));
  const std::string err = folder.File("probe.err");
  const std::string command = std::string(kOpenssl) + " -K 0000000000000000 -in " + in + " -out " +
                              folder.File("probe.out") + " 2>" + err;
  if (std::system(command.c_str()) == 0 && kvtest::ReadFile(folder.File("probe.out")).size() == 8)
    return {};
  return "\"" + std::string(kOpenssl) +
         "\" fails: DES needs openssl's legacy provider "
         "(/usr/lib/x86_64-linux-gnu/ossl-modules/legacy.so of Debian's libssl3): " +
         kvtest::ReadFile(err);
}

}  // namespace

TEST(DesBlockCipher, WithEveryDeviationOffItEqualsOpensslDes) {
  kvtest::TempFolder folder("kvdes");
  ASSERT_FALSE(folder.Path().empty());
  const std::string problem = OpensslProblem(folder);
  ASSERT_TRUE(problem.empty()) << problem;

  const std::vector<Pair> pairs = RandomPairs(1000, 20261229);
  std::string script = "set -e\n";
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string in = folder.Write(
        "block" + std::to_string(i), std::string(reinterpret_cast<const char*>(pairs[i].block), 8));
    script += std::string(kOpenssl) + " -K " + destest::Hex(pairs[i].key, 8) + " -in " + in +
              " >>" + folder.File("out.bin") + "\n";
  }
  const std::string run = folder.Write("run.sh", script);
  ASSERT_EQ(std::system(("sh " + run + " 2>" + folder.File("run.err")).c_str()), 0)
      << kvtest::ReadFile(folder.File("run.err"));
  const std::string expected = kvtest::ReadFile(folder.File("out.bin"));
  ASSERT_EQ(expected.size(), 8 * pairs.size());

  int differing = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string want = destest::Hex(expected.substr(8 * i, 8));
    if (Encipher(KvDesCipher::Standard(), pairs[i]) != want && ++differing <= 5)
      ADD_FAILURE() << "pair " << i << " key " << destest::Hex(pairs[i].key, 8) << " block "
                    << destest::Hex(pairs[i].block, 8) << ": openssl gives " << want;
  }
  EXPECT_EQ(differing, 0);
}

TEST(DesBlockCipher, WithEveryDeviationOnItEqualsTheReference) {
  const std::vector<Pair> pairs = RandomPairs(300, 7);
  std::vector<std::string> requests;
  for (const Pair& pair : pairs)
    requests.push_back("block " + destest::Hex(pair.key, 8) + " " + destest::Hex(pair.block, 8));
  const std::vector<std::string> answers = destest::AskReference(requests);
  for (size_t i = 0; i < pairs.size(); ++i)
    ASSERT_EQ(Encipher(KvDesCipher::Deviations{}, pairs[i]), answers[i]) << "pair " << i;
}

// Each deviation alone changes the result, and every form deciphers its own blocks, the same
// block being both input and output.
TEST(DesBlockCipher, EveryFormDeciphersWhatItEnciphered) {
  const std::vector<Pair> pairs = RandomPairs(50, 99);
  for (int form = 0; form < 8; ++form) {
    const KvDesCipher::Deviations deviations{(form & 1) != 0, (form & 2) != 0, (form & 4) != 0};
    SCOPED_TRACE(form);
    int sameAsStandard = 0;
    for (const Pair& pair : pairs) {
      KvDesCipher cipher(deviations);
      cipher.DesSetSubKeys(pair.key);
      uint8_t block[8];
      std::copy(pair.block, pair.block + 8, block);
      cipher.DesEncryptBlock(block, block);
      if (destest::Hex(block, 8) == Encipher(KvDesCipher::Standard(), pair)) ++sameAsStandard;
      cipher.DesDecryptBlock(block, block);
      ASSERT_EQ(destest::Hex(block, 8), destest::Hex(pair.block, 8));
    }
    EXPECT_EQ(sameAsStandard, form == 0 ? 50 : 0);
  }
}
