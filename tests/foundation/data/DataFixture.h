/*
 * Gives each data test reset singletons, resources held in memory and a captured log. The source
 * looks into the resources map at the moment of each request, so a test can change an entry and
 * load again without installing anything. TearDown reverts the process-wide settings, which would
 * otherwise leak into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/ResourceText.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace morvane::testing {

// A fresh world whose resources are a path -> text map filled by the test.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Singletons::ResetAll();
        // The lambda captures this and must not outlive the fixture, hence the empty source set in
        // TearDown. An absent path gives nullopt, which is distinct from an entry with empty text.
        ResourceText::SetSource([this](const std::string& path) -> std::optional<std::string> {
            auto it = resources.find(path);
            if (it == resources.end())
                return std::nullopt;
            return it->second;
        });
        platform::Log::SetEcho(false);
        platform::Log::StartCapture();
        platform::Log::ClearCaptured();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        platform::Log::SetEcho(true);
        ResourceText::SetSource({});
        platform::Singletons::ResetAll();
    }

    std::vector<std::string> Lines(platform::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : platform::Log::Captured())
            if (e.level == level)
                out.push_back(e.text);
        return out;
    }
    // Matches the whole text, not a part of it.
    bool Logged(platform::LogLevel level, std::string_view text) const {
        for (const auto& e : platform::Log::Captured())
            if (e.level == level && e.text == text)
                return true;
        return false;
    }

    std::map<std::string, std::string> resources;
};

} // namespace morvane::testing
