#pragma once
// Types by name, so data can create them: the one table behind the component
// and state-behaviour registries. T::kTypeName names a type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class Base>
class FactoryRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    template <class T>
    void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    // A second registration under a name replaces the first.
    void Register(std::string name, Factory factory) { table_[std::move(name)] = std::move(factory); }
    // None for an unknown name.
    std::unique_ptr<Base> Create(std::string_view name) const {
        const auto it = table_.find(name);
        return it == table_.end() ? nullptr : it->second();
    }
    bool Has(std::string_view name) const { return table_.find(name) != table_.end(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(table_.size());
        for (const auto& entry : table_) names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, Factory, std::less<>> table_;
};

}  // namespace engine
