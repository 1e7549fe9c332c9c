#pragma once
// Files sent to a web server as multipart forms on the transfer library, several in parallel;
// and a JSON text posted into memory. Used by one thread at a time.
#include <functional>
#include <string>
#include <vector>

class CMyUpFileCURL {
 public:
  // Answers true once the transfers should end early; asked from the transfers' progress
  // reports and between the rounds of driving them, on the transferring thread.
  using StopCheck = std::function<bool()>;
  // What one JSON post may take, and who may end it early.
  struct PostLimits {
    long connectSeconds = 10;
    long transferSeconds = 60;
    StopCheck stopped;
  };

  CMyUpFileCURL(const std::string& url, const std::string& fieldName);
  virtual ~CMyUpFileCURL();
  CMyUpFileCURL(const CMyUpFileCURL&) = delete;
  CMyUpFileCURL& operator=(const CMyUpFileCURL&) = delete;

  // Takes the address's host to the address of an entry "host:port:address" instead of asking
  // the resolver; the host name stays in the request and is what the peer's certificate must
  // name.
  void SetResolve(const std::string& entry) { m_resolve = entry; }
  // A file (its native path) to send, with the parameter text that goes beside it.
  void AddItem(const std::string& path, const std::string& parameter);
  // Sends every item at once, each as the parts "file" (the file), "submit" ("OK") and the field
  // name (the parameter text). True when every transfer ended well; Reply() then holds
  // {"curlecode":N,"rsp":"..."} with the first item's answer, or {"curlecode":N} when it was
  // empty.
  bool SendFiles();
  const std::string& Reply() const { return m_reply; }
  // Ends the transfers of SendFiles within about a second once the check answers true; then
  // SendFiles is false and Stopped() true.
  void SetStop(StopCheck stopped) { m_stop = std::move(stopped); }
  bool Stopped() const { return m_stopped; }
  // The answer of an item (in the order added) to the last SendFiles; empty for none.
  const std::string& ItemReply(size_t index) const;

  // Posts the JSON text to the address; every piece of the answer is followed by a line break in
  // the output. False for an empty text, a refused address or a failed or timed-out transfer.
  static bool PostJson(const std::string& url, const std::string& json, std::string& output);
  // The same post within the limits given instead of the uploads' ones.
  static bool PostJson(const std::string& url, const std::string& json, std::string& output,
                       const PostLimits& limits);
  // False when the file is missing, has no first line or that line is a "Not Found" page.
  static bool CheckDownloadedFile(const std::string& path);
  // The upload reply for a code and an answer, as a JSON object.
  static std::string MakeReply(int code, const std::string& answer);

  // The longest one upload or one JSON post may take (60 s), and its connect (10 s); tests
  // shorten them.
  static void SetTimeLimits(long connectSeconds, long transferSeconds);
  static long TransferSeconds();
  static long ConnectSeconds();

 private:
  struct Item {
    std::string path;
    std::string parameter;
    std::string reply;
  };
  std::string m_url;
  std::string m_fieldName;
  std::string m_resolve;
  std::vector<Item> m_items;
  std::string m_reply;
  StopCheck m_stop;
  bool m_stopped = false;
};
