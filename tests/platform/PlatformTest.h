// A fresh engine on the offscreen SDL backend for every test.
#pragma once

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <memory>

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::Reset();
        engine::SdlBackend::Options options;
        options.headless = true;
        backend = engine::SdlBackend::Open(options);
        ASSERT_NE(backend, nullptr);
        engine::Platform::Install(engine::OpenSdlPlatform(false));
    }
    void TearDown() override
    {
        engine::Engine::Reset();
        engine::Platform::Install({});
        backend.reset();
        engine::Screen::set_size(540, 960);
    }
    // Runs `count` frames of 1/60 s (the first of a test lasts 0 s), drawing each.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Frame(*backend, first_ ? 0.0 : 1.0 / 60.0), first_ = false;
    }

    std::unique_ptr<engine::SdlBackend> backend;

private:
    bool first_ = true;
};
