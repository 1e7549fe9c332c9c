// Packing on worker threads: the messages are the ones packing each packet in turn gives, byte
// for byte and in the order the packets came, whatever the packets' sizes, the number of workers
// and how long each packet takes; a packet whose packing throws is told in its place and the
// others still come.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "web/wire/KvWireMessage.h"
#include "web/wire/KvWirePacker.h"

namespace {

using Words = std::vector<std::uint32_t>;

std::string Raw(const Words& words) {
  std::string out(words.size() * 4, '\0');
  if (!out.empty()) std::memcpy(out.data(), words.data(), out.size());
  return out;
}

std::uint32_t F(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  return word;
}

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// An order-12 packet of `blocks` blocks of `n` glyph-like strokes each (text: many repeats), or
// an order-13 packet of as many triangles.
std::string SegmentPacket(std::uint32_t order, std::uint32_t blocks, std::uint32_t n,
                          unsigned seed) {
  std::mt19937 random(seed);
  Words packet = {order, 3, 0, 7, 1, blocks, 28};
  for (std::uint32_t b = 0; b < blocks; ++b) {
    packet.insert(packet.end(), {0xFFFFFFFFu, 3, 0, n, 11 + b, 9});
    for (std::uint32_t i = 0; i < n; ++i) {
      const float x = static_cast<float>(i / 8 % 40) * 7.5f + static_cast<float>(random() % 3);
      const float y = static_cast<float>(i / 320) * 3.0f;
      const float dx = static_cast<float>(i % 8), dy = static_cast<float>(i % 5) * 0.5f;
      if (order == 12)
        packet.insert(packet.end(), {F(x + dx), F(y + dy), F(x + dx + 1), F(y + dy / 2), 5});
      else
        packet.insert(packet.end(),
                      {F(x), F(y), F(x + dx), F(y), F(x), F(y + dy + 1), 0xFF00FFFFu});
    }
  }
  return Raw(packet);
}

// Packets of awkward sizes: none, a byte, a packet head alone, bytes that do not compress,
// blocks of one record up to thousands.
std::vector<std::string> AwkwardPackets() {
  std::vector<std::string> packets = {std::string(), std::string(1, '\x0c'),
                                      Raw({12, 3, 0, 7, 1, 0, 28})};
  std::mt19937 random(82);
  std::string noise(100003, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  packets.push_back(noise);
  unsigned seed = 1;
  for (std::uint32_t n : {1u, 2u, 3u, 17u, 640u, 4099u})
    for (std::uint32_t order : {12u, 13u})
      packets.push_back(SegmentPacket(order, 1 + n % 3, n, seed++));
  return packets;
}

struct PackerCase {
  const char* name;
  std::size_t workers, waiting;
};

TEST(WirePacker, MessagesAreTheOnesOfPackingEachInTurnInTheirOrder) {
  const std::vector<std::string> packets = AwkwardPackets();
  for (bool columns : {true, false}) {
    std::vector<std::string> serial;
    std::vector<std::uint32_t> lengths;
    for (const std::string& packet : packets) {
      std::uint32_t inflated = 0;
      serial.push_back(kvwire::PackPacket(Bytes(packet), packet.size(), columns, &inflated));
      lengths.push_back(inflated);
    }
    for (const PackerCase& c :
         {PackerCase{"on the caller's thread", 0, 0}, PackerCase{"one worker", 1, 0},
          PackerCase{"four workers", 4, 0}, PackerCase{"eight workers, one waiting", 8, 1},
          PackerCase{"three workers, many waiting", 3, 64}}) {
      SCOPED_TRACE(c.name);
      kvwire::KvWirePacker packer(c.workers, c.waiting);
      // Twice over: a packer takes new packets after it finished.
      for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < packets.size(); ++i)
          EXPECT_EQ(packer.add(Bytes(packets[i]), packets[i].size(), columns), i);
        const std::vector<kvwire::KvWirePacker::Message> messages = packer.finish();
        ASSERT_EQ(messages.size(), packets.size());
        for (std::size_t i = 0; i < packets.size(); ++i) {
          EXPECT_EQ(messages[i].bytes, serial[i]) << "packet " << i << ", columns " << columns;
          EXPECT_EQ(messages[i].inflated, lengths[i]) << "packet " << i;
          EXPECT_TRUE(messages[i].failure.empty()) << messages[i].failure;
        }
      }
    }
  }
}

// Jobs that end in the reverse of their order, one of which throws: each message is in its own
// place, the failure is told there, and at most `waiting` jobs ever waited for a worker.
TEST(WirePacker, AFailureIsToldInItsPlaceAndTheOthersStillCome) {
  for (std::size_t workers : {0u, 1u, 5u}) {
    SCOPED_TRACE(workers);
    kvwire::KvWirePacker packer(workers, 2);
    std::atomic<int> running{0}, most{0};
    constexpr int kJobs = 24;
    for (int i = 0; i < kJobs; ++i)
      packer.add([i, &running, &most] {
        const int now = ++running;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (kJobs - i)));
        --running;
        if (i == 7) throw std::runtime_error("no memory for packet 7");
        kvwire::KvWirePacker::Message message;
        message.bytes = std::to_string(i);
        message.inflated = static_cast<std::uint32_t>(i);
        return message;
      });
    const std::vector<kvwire::KvWirePacker::Message> messages = packer.finish();
    ASSERT_EQ(messages.size(), std::size_t{kJobs});
    for (int i = 0; i < kJobs; ++i) {
      if (i == 7) {
        EXPECT_EQ(messages[i].failure, "no memory for packet 7");
        EXPECT_TRUE(messages[i].bytes.empty());
        continue;
      }
      EXPECT_EQ(messages[i].bytes, std::to_string(i));
      EXPECT_EQ(messages[i].inflated, std::uint32_t(i));
      EXPECT_TRUE(messages[i].failure.empty());
    }
    EXPECT_LE(std::size_t(most.load()), std::max<std::size_t>(workers, 1));
  }
}

// A packer dropped with packets still queued waits for them instead of leaving its workers on
// packets that are gone.
TEST(WirePacker, APackerDroppedUnfinishedWaitsForItsWork) {
  std::atomic<int> done{0};
  {
    kvwire::KvWirePacker packer(3, 100);
    for (int i = 0; i < 30; ++i)
      packer.add([&done] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++done;
        return kvwire::KvWirePacker::Message();
      });
  }
  EXPECT_EQ(done.load(), 30);
  EXPECT_LE(kvwire::KvWirePacker::DefaultWorkers(), 8u);
}

}  // namespace
