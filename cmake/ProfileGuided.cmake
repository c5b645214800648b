# The check's code is compiled with what a run of it measured: a tree of its own builds
# tolvar-check instrumented and checks the bundled games with it, then this tree compiles the
# rules, the replay and the check knowing which branches are taken and which calls are hot.
# GCC only, in the optimised builds; sanitizer and fuzzer builds measure other code.
# The measuring tree is configured with TOLVAR_PROFILE_STAGE=generate and TOLVAR_PROFILE_DIR,
# where it writes what it measured.

set(tolvar_profile_wanted OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$"
   AND NOT TOLVAR_SANITIZE AND NOT TOLVAR_FUZZ)
  set(tolvar_profile_wanted ON)
endif()
option(TOLVAR_PROFILE_GUIDED "Optimise the check by a measured run of it (GCC, optimised builds)"
       ${tolvar_profile_wanted})
set(tolvar_profile_games_dir ${PROJECT_SOURCE_DIR}/tests/fixtures/corpus)
file(GLOB tolvar_profile_games ${tolvar_profile_games_dir}/*.pgn)

if(TOLVAR_PROFILE_STAGE STREQUAL "generate")
  # The prefix is stripped from the objects' paths, so both trees name their profiles alike.
  set(tolvar_profile_flags -fprofile-generate -fprofile-dir=${TOLVAR_PROFILE_DIR}
      -fprofile-prefix-path=${PROJECT_BINARY_DIR})
  add_link_options(-fprofile-generate)
elseif(TOLVAR_PROFILE_GUIDED AND tolvar_profile_wanted AND NOT tolvar_profile_games)
  # A tree cut down to the sources has nothing to measure the check on.
  message(STATUS "No games in ${tolvar_profile_games_dir} to measure the check on: "
                 "building without a profile")
elseif(TOLVAR_PROFILE_GUIDED AND tolvar_profile_wanted)
  set(profile_dir ${PROJECT_BINARY_DIR}/profile)
  # Code the measured run never reaches (the viewer's) is optimised as usual.
  set(tolvar_profile_flags -fprofile-use -fprofile-partial-training -fprofile-dir=${profile_dir}
      -fprofile-prefix-path=${PROJECT_BINARY_DIR} -Wno-missing-profile)
  # The measuring tree is compiled as this one is: same compiler, launcher, toolchain, flags
  # and the places its packages were found. CMAKE_CACHE_ARGS keeps lists whole.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(forwarded_cache)
  foreach(variable CMAKE_TOOLCHAIN_FILE CMAKE_PREFIX_PATH CMAKE_CXX_COMPILER_LAUNCHER
                   CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${build_type} CMAKE_EXE_LINKER_FLAGS
                   CMAKE_EXE_LINKER_FLAGS_${build_type} CMAKE_COMPILE_WARNING_AS_ERROR)
    if(DEFINED ${variable})
      list(APPEND forwarded_cache "-D${variable}:STRING=${${variable}}")
    endif()
  endforeach()
  include(ExternalProject)
  ExternalProject_Add(tolvar_profile_checker
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/profile-build
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DBUILD_TESTING=OFF
      -DTOLVAR_PROFILE_STAGE=generate
      -DTOLVAR_PROFILE_DIR=${profile_dir}
    CMAKE_CACHE_ARGS ${forwarded_cache}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target tolvar-check
    BUILD_BYPRODUCTS ${PROJECT_BINARY_DIR}/profile-build/src/check/tolvar-check
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  # Measured again only when the instrumented checker has changed; every object compiled with
  # the profile is compiled again then, so that all of them follow one and the same run.
  set(tolvar_profile_measured ${profile_dir}/measured)
  add_custom_command(OUTPUT ${tolvar_profile_measured}
    COMMAND ${CMAKE_COMMAND} -DCHECKER=${PROJECT_BINARY_DIR}/profile-build/src/check/tolvar-check
      -DPROFILE_DIR=${profile_dir} -DGAMES=${tolvar_profile_games_dir}
      -P ${CMAKE_CURRENT_LIST_DIR}/TrainProfile.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${tolvar_profile_measured}
    DEPENDS ${PROJECT_BINARY_DIR}/profile-build/src/check/tolvar-check
      ${CMAKE_CURRENT_LIST_DIR}/TrainProfile.cmake ${tolvar_profile_games}
    COMMENT "Measuring the check of the bundled games")
  add_custom_target(tolvar_profile DEPENDS ${tolvar_profile_measured})
  add_dependencies(tolvar_profile tolvar_profile_checker)
endif()

# Compiles target with the measured profile, or instruments it in the measuring tree.
function(tolvar_profile_guided target)
  if(NOT tolvar_profile_flags)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${tolvar_profile_flags})
  if(TARGET tolvar_profile)
    add_dependencies(${target} tolvar_profile)
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${tolvar_profile_measured})
  endif()
endfunction()
