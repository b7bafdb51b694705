# app_pools: singletons and object pools (filled in with the pools).
contrail_library(app_pools
  SOURCES Singleton.cpp
  DEPS engine_scene)
