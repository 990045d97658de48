# Every library comes from the system's packages; each stays behind the engine folder that owns it.
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourTileCache DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(borl_recast INTERFACE)
target_include_directories(borl_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(borl_recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_DetourTileCache_LIBRARY}
                      ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

add_library(borl_bullet INTERFACE)
target_include_directories(borl_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(borl_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(borl_stb INTERFACE)
target_include_directories(borl_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_library(GLES3_LIBRARY GLESv2 REQUIRED)
find_library(EGL_LIBRARY EGL REQUIRED)

# The compiler's own reader of debug information, for stack dumps with source files and lines. It ships with
# g++ (libgcc-dev) beside the compiler's private headers, which only the one file that reads stacks may see.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a OUTPUT_VARIABLE BACKTRACE_LIBRARY
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${BACKTRACE_LIBRARY}" OR NOT EXISTS "${BACKTRACE_LIBRARY}")
  message(FATAL_ERROR "the compiler has no libbacktrace.a (it comes with g++'s libgcc-dev package)")
endif()
get_filename_component(BACKTRACE_INCLUDE_DIR "${BACKTRACE_LIBRARY}" DIRECTORY)
set(BACKTRACE_INCLUDE_DIR "${BACKTRACE_INCLUDE_DIR}/include")
