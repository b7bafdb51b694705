# app_pools: singletons and object pools.
contrail_library(app_pools
  SOURCES Singleton.cpp BaseObject.cpp ObjectManager.cpp ObjectPool.cpp
  DEPS engine_scene engine_core)
