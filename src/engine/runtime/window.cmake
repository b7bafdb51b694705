# The loops draw: headless screenshots with the software renderer, and the window with its input.
target_link_libraries(engine_runtime PUBLIC engine_render engine_platform SDL2::SDL2)
