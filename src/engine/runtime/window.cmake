# The loops draw: headless screenshots with the software renderer, and the window.
target_link_libraries(engine_runtime PUBLIC engine_render)
