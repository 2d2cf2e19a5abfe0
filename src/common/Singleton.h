#pragma once
// The one instance of T, created on the first getInstance(). Creation happens under a lock of
// its own per T, so two threads never build two instances; once it exists, getInstance() is a
// single atomic load. The instance lives until the process ends (never destroyed, so late users
// during shutdown still find it).
#include <atomic>
#include <mutex>

template <typename T>
class Singleton {
public:
    static T& getInstance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard<std::mutex> lock(s_lock);
            instance = s_instance.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                instance = new T();
                s_instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_lock;
};
