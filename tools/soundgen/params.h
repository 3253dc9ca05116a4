#pragma once
// Recipe parameters: the table of what each recipe accepts, the check of a
// recipe object against it, and typed reads for the synthesis code.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

enum class ParamType { Number, Text, NumberList, Events };

struct ParamDef {
    const char* key;
    ParamType type;
    double min = 0.0;  // Number and NumberList elements
    double max = 0.0;
    std::vector<std::string> choices = {};  // Text; for Events the event kinds
};

struct RecipeDef {
    const char* type;
    std::vector<ParamDef> params;
};

// Every recipe also takes "gain_db".
const std::vector<RecipeDef>& recipeDefs();

// Throws std::runtime_error naming the offending key.
void checkRecipe(const nlohmann::json& recipe);

// One timed event of an "action" recipe: position in [0, 1] and kind.
using Event = std::pair<double, std::string>;

// Reads of an already checked recipe; absent keys give the default.
class Params {
public:
    explicit Params(const nlohmann::json& recipe) : r_(recipe) {}
    std::string type() const { return r_.at("type").get<std::string>(); }
    double num(std::string_view key, double fallback) const;
    std::string text(std::string_view key, std::string_view fallback) const;
    std::vector<double> list(std::string_view key, std::vector<double> fallback) const;
    std::vector<Event> events(std::string_view key) const;
    bool has(std::string_view key) const { return r_.contains(key); }

private:
    const nlohmann::json& r_;
};

}  // namespace soundgen
