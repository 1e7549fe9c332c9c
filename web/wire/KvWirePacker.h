#pragma once
// Packs packets into their messages on worker threads while the next ones are built, and gives
// the messages back in the order the packets came: the bytes are those of packing each packet in
// turn (PackPacket), only made on more cores at once.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvwire {

class KvWirePacker {
 public:
  struct Message {
    // The message; empty when the packet did not pack.
    std::string bytes;
    // The length the message inflates to.
    std::uint32_t inflated = 0;
    // Why the packing stopped short (what it threw); empty when it ran to its end.
    std::string failure;
  };
  using Job = std::function<Message()>;

  // Packs on `workers` threads (0: each packet as it is added, on the caller's thread). At most
  // `waiting` packets wait for a worker (0: twice the workers): adding one more waits for a
  // place, so that copies of packets not yet packed never pile up.
  explicit KvWirePacker(std::size_t workers, std::size_t waiting = 0);
  KvWirePacker(const KvWirePacker&) = delete;
  KvWirePacker& operator=(const KvWirePacker&) = delete;
  // Waits for the packets added; their messages are dropped.
  ~KvWirePacker();

  // Queues the packet's message for a viewer that takes the column form or not (a copy of its
  // bytes is taken); its number, counted from 0 since the last finish.
  std::size_t add(const std::uint8_t* packet, std::size_t size, bool columns);
  // Queues any work that gives a message.
  std::size_t add(Job job);
  // Waits until everything added is done; the messages in the order added. The packer is then
  // empty and takes new packets.
  std::vector<Message> finish();

  // The workers a conversion packs on: the processors this process may run on, at most 8; none
  // on one processor.
  static std::size_t DefaultWorkers();

 private:
  static Message Run(const Job& job);
  void Work();

  std::mutex m_mutex;
  std::condition_variable m_wake;     // a job waits, or the packer stops
  std::condition_variable m_settled;  // a job was taken or done
  std::deque<std::pair<std::size_t, Job>> m_queue;
  std::vector<Message> m_done;
  std::size_t m_added = 0, m_finished = 0, m_waiting;
  bool m_stopping = false;
  std::vector<std::thread> m_workers;
};

}  // namespace kvwire
