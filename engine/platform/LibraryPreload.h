#pragma once

#include <string>
#include <thread>
#include <vector>

namespace engine::platform {

// Loads shared libraries on a thread of its own, so that the code that opens them later (the
// sound device, the HTTP stack, the keyring) finds them mapped and pays nothing for the loader's
// work. A library that does not load is only logged: its user reports it when it opens it.
// The libraries stay loaded until this object ends; it waits for the thread first.
class LibraryPreload {
  public:
    explicit LibraryPreload(std::vector<std::string> libraries);
    ~LibraryPreload();
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

    // Waits until every library has been tried.
    void Wait();

  private:
    std::vector<std::string> libraries_;
    std::vector<void*> handles_;
    std::thread thread_;
};

}  // namespace engine::platform
