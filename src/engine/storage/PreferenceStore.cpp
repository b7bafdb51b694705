/*
 * Keeps a map of texts in memory and mirrors it to one file as a JSON object. The constructor
 * fills the map from the file, and reads are answered from the map alone. A change turns the whole
 * map into text for the writer, which works on its own copy of that text, so the map needs no lock
 * against it.
 */
#include "engine/storage/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
    // Made only after Load, so no write can run while the old file is being read or moved aside. A
    // false from here reaches the caller through Flush.
    writer_ = std::make_unique<BackgroundWriter<std::string>>([path = file_](const std::string& text) {
        std::string error;
        if (AtomicFile::Write(path, text, error)) return true;
        Log::Error("Preferences: cannot write " + PrintablePath(path) + ": " + error);
        return false;
    });
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Load() {
    AtomicFile::RemoveStaleTemporaries(file_);
    std::string bytes;
    std::string error;
    const AtomicFile::READ_RESULT read = AtomicFile::Read(file_, bytes, error);
    if (read == AtomicFile::READ_RESULT::MISSING) return;
    nlohmann::json root;
    JsonProblem problem;
    bool damaged = read != AtomicFile::READ_RESULT::OK;
    if (!damaged && !ParseJson(bytes, root, problem)) {
        damaged = true;
        error = problem.Text();
    } else if (!damaged && !root.is_object()) {
        damaged = true;
        error = "not one JSON object";
    }
    if (!damaged) {
        for (const auto& [key, value] : root.items()) {
            if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                // The loop goes on past a wrong entry: {"a":1,"b":"x"} still yields b. The error
                // names the last wrong key.
                damaged = true;
                error = "\"" + PrintableText(key) + "\" is not a text";
            }
        }
    }
    if (!damaged) return;
    std::string moveError;
    const std::filesystem::path aside = AtomicFile::KeepAside(file_, "broken", moveError);
    Log::Error("Preferences: " + PrintablePath(file_) + " is damaged (" + error + "); kept aside as " +
               (aside.empty() ? "nothing: " + moveError : PrintablePath(aside)) + ", its readable entries are kept");
}

std::string PreferenceStore::GetString(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [k, v] : values_) root[k] = v;
    // Each text carries all the values, so when the writer skips to the latest one, no earlier
    // change is lost.
    writer_->Submit(root.dump());
}

bool PreferenceStore::Flush() { return writer_->Flush(); }

}  // namespace engine
